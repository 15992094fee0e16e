// The live remote objects under their ids.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>

#include "ipc/ObjectId.h"
#include "ipc/Object.h"

namespace OrvIpcComm {

// Owns objects under ids issued from 1 upwards; an id is never issued twice.
template <typename T>
class IdRegistry {
 public:
  ObjectId Add(std::unique_ptr<T> object) {
    m_lastId = Increment(m_lastId);
    m_objects.emplace(m_lastId, std::move(object));
    return m_lastId;
  }

  // Throws std::out_of_range for an unknown id.
  T& Get(ObjectId id) const { return *m_objects.at(id); }

  // Destroys every object, the newest first; their ids stay used.
  void Clear() {
    while (!m_objects.empty()) {
      Take(m_objects.rbegin()->first).reset();
    }
  }

  // Hands the object out of the registry; throws std::out_of_range "Object not found" for an unknown id.
  std::unique_ptr<T> Take(ObjectId id) {
    const auto found = m_objects.find(id);
    if (found == m_objects.end()) {
      throw std::out_of_range("Object not found");
    }
    std::unique_ptr<T> object = std::move(found->second);
    m_objects.erase(found);
    return object;
  }

 private:
  std::map<ObjectId, std::unique_ptr<T>> m_objects;
  ObjectId m_lastId = 0;
};

namespace Server {

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // Throws std::logic_error when the object is registered already.
  ObjectId Add(std::unique_ptr<ObjectBase> object);
  // Destroys the object; throws std::out_of_range for an unknown id.
  void Remove(ObjectId id);
  // Destroys every object, the newest first.
  void Clear();
  // Throw std::out_of_range for an unknown id or object.
  ObjectBase& GetObj(ObjectId id) const;
  ObjectId GetIdOfObj(const ObjectBase& object) const;

 private:
  IdRegistry<ObjectBase> m_objects;
  std::map<const ObjectBase*, ObjectId> m_idsByObject;
};

}  // namespace Server
}  // namespace OrvIpcComm
