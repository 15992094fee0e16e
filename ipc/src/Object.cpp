/*
 * Dispatches calls by method name and argument fit, and describes an object to the other side as a
 * typed reference holding its registry id.
 */
#include "ipc/Object.h"

#include "ipc/ObjectRegistry.h"

namespace OrvIpcComm {
namespace Server {

ObjectBase::ObjectBase(CallableTable methods, std::string className, ConversionContext& context)
    : m_methods(std::move(methods)), m_className(std::move(className)), m_context(&context) {}

ObjectBase::~ObjectBase() = default;

Outcome ObjectBase::CallMethod(const std::string& name, const nlohmann::json& args) {
  // One name may have several overloads; the first whose CheckArgs accepts the arguments is
  // called, so their order in the table matters.
  const auto [first, last] = m_methods.equal_range(name);
  for (auto entry = first; entry != last; ++entry) {
    if (const auto call = entry->second->CheckArgs(args)) {
      return call->Call(args);
    }
  }
  return Messages::Error::FunctionNotFound;
}

}  // namespace Server

nlohmann::json JsonDataType<Server::ObjectBase>::GetType(const Server::ObjectBase& object) {
  return {{"kind", "instanceRef"}, {"targetClass", object.GetClassName()}};
}

nlohmann::json ToDataValue(const Server::ConversionContext& context, const Server::ObjectBase& object) {
  // The lock lasts until the value is built; GetIdOfObj throws for an unregistered object.
  const auto registry = context.GetRegistry().Lock();
  return {{"type", JsonDataType<Server::ObjectBase>::GetType(object)}, {"value", registry->GetIdOfObj(object)}};
}

}  // namespace OrvIpcComm
