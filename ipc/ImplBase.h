#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ipc/Callable.h"
#include "ipc/ConversionContext.h"
#include "ipc/Object.h"

namespace OrvIpcComm::Server {

// The application hook: which free functions and remote classes a server offers. Every call runs on the
// owner's thread (the one that calls Server::HandleIncoming).
class ImplBase {
 public:
  virtual ~ImplBase() = default;

  // Called once, when the server is constructed.
  virtual CallableTable GetFunctionRegistry(ConversionContext& context) = 0;
  // Throws std::out_of_range when the class is unknown or no constructor accepts the arguments.
  virtual std::unique_ptr<ObjectBase> CreateClassInstance(const std::string& className, const nlohmann::json& args,
                                                          ConversionContext& context) = 0;
};

}  // namespace OrvIpcComm::Server
