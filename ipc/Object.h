// Remote objects: the interface root of native implementations, the registry entry that owns one
// implementation together with its method table, and the per-interface method tables.
#pragma once

#include <concepts>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ipc/Callable.h"
#include "ipc/ConversionContext.h"
#include "ipc/Messages.h"
#include "ipc/TypeMapping.h"

namespace OrvIpcComm::Server {

// Root of every remote interface; interfaces declare their remote operations as pure virtual functions.
class ImplObjBase {
 public:
  virtual ~ImplObjBase() = default;
};

// Specialise for each remote interface T:
//   static constexpr const char* kInterfaceName = "...";
//   static CallableTable GetMethodsFromObj(ConversionContext& context, T& object);
// A derived interface starts from its base interface's table built on the same object.
template <typename T>
struct TypeObjMapping;

class ObjectBase {
 public:
  ObjectBase(CallableTable methods, std::string className, ConversionContext& context);
  virtual ~ObjectBase();
  ObjectBase(const ObjectBase&) = delete;
  ObjectBase& operator=(const ObjectBase&) = delete;

  virtual ImplObjBase& GetImplObj() = 0;

  // The first method of this name that accepts the arguments' types is called; none: refusal 0.
  // Exceptions from checking or calling pass through.
  Outcome CallMethod(const std::string& name, const nlohmann::json& args);

  // The name the object was created under.
  const std::string& GetClassName() const { return m_className; }
  ConversionContext& GetConversionContext() const { return *m_context; }

 private:
  CallableTable m_methods;
  std::string m_className;
  ConversionContext* m_context;
};

// The registry entry of one implementation of the remote interface T; owns the implementation.
template <typename T>
  requires std::derived_from<T, ImplObjBase>
class Object final : public ObjectBase {
 public:
  Object(ConversionContext& context, std::string className, std::unique_ptr<T> implementation)
      : ObjectBase(TypeObjMapping<T>::GetMethodsFromObj(context, *implementation), std::move(className),
                   context),
        m_implementation(std::move(implementation)) {}

  T& GetImplObj() override { return *m_implementation; }

 private:
  std::unique_ptr<T> m_implementation;
};

}  // namespace OrvIpcComm::Server

namespace OrvIpcComm {

// A remote object's descriptor names the class it was created under.
template <>
struct JsonDataType<Server::ObjectBase> {
  static nlohmann::json GetType(const Server::ObjectBase& object);
};

// The static descriptor of a remote interface names the interface.
template <typename T>
  requires std::derived_from<T, Server::ImplObjBase>
struct JsonDataType<T> {
  static nlohmann::json GetType() {
    return {{"kind", "instanceRef"}, {"targetClass", Server::TypeObjMapping<T>::kInterfaceName}};
  }
};

// {"type": the object's instance-reference descriptor, "value": its registry id}
nlohmann::json ToDataValue(const Server::ConversionContext& context, const Server::ObjectBase& object);

}  // namespace OrvIpcComm
