#include "ipc/ObjectRegistry.h"

namespace OrvIpcComm::Server {

ObjectId ObjectRegistry::Add(std::unique_ptr<ObjectBase> object) {
  if (m_idsByObject.contains(object.get())) {
    // It is owned already under its first id; destroying it here would leave that entry dangling.
    static_cast<void>(object.release());
    throw std::logic_error("Tried to add an already added object to registry");
  }
  const ObjectBase* address = object.get();
  const ObjectId id = m_objects.Add(std::move(object));
  m_idsByObject.emplace(address, id);
  return id;
}

void ObjectRegistry::Remove(ObjectId id) {
  m_idsByObject.erase(&m_objects.Get(id));
  // Destroyed once out of the registry, so its destructor never sees a half-updated map.
  m_objects.Take(id).reset();
}

void ObjectRegistry::Clear() {
  m_idsByObject.clear();
  m_objects.Clear();
}

ObjectBase& ObjectRegistry::GetObj(ObjectId id) const { return m_objects.Get(id); }

ObjectId ObjectRegistry::GetIdOfObj(const ObjectBase& object) const { return m_idsByObject.at(&object); }

}  // namespace OrvIpcComm::Server
