// The object server: queues the requests that the communicator reads and, each time the owner calls
// HandleIncoming on its own thread, handles one of them against the registry of remote objects and the
// application hook, and sends its response.
#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <mutex>
#include <ostream>
#include <queue>
#include <string>

#include <nlohmann/json.hpp>

#include "ipc/Callable.h"
#include "ipc/Communicator.h"
#include "ipc/ImplBase.h"
#include "ipc/JsonConverter.h"
#include "ipc/Locked.h"
#include "ipc/Messages.h"
#include "ipc/ObjectId.h"
#include "ipc/ObjectRegistry.h"

namespace OrvIpcComm::Server {

class Server {
 public:
  // Starts the communicator's threads. A schema that cannot be loaded makes construction fail.
  Server(std::istream& input, std::ostream& output, ImplBase& impl);
  // Stops the communicator first (waiting for its current read, see Communicator::Stop), then destroys
  // the remaining remote objects; queued requests are dropped unanswered.
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Handles at most one queued request and sends its response; false when none was queued. Call it on
  // the owner's thread until it returns false.
  bool HandleIncoming();
  // True once the input has ended (or was invalid); the owner then stops.
  bool IsEof() const { return m_communicator.IsEof(); }
  // Destroys every remote object still registered, on the owner's thread: the owner may have to free
  // them before the resources they use (windows of a toolkit that is shut down next).
  void DestroyObjects() { m_registry.Lock()->Clear(); }

  // Sends a request to the peer and waits for its response; throws std::future_error (broken promise)
  // when the input ends first.
  nlohmann::json SendCallbackRequestImpl(nlohmann::json request);

 private:
  void AddRequest(nlohmann::json request);
  Outcome HandleFnCall(const nlohmann::json& request);
  Outcome HandleInstanceCreation(const nlohmann::json& request);
  Outcome HandleInstanceDestruction(const nlohmann::json& request);
  Outcome CallFreeFn(const std::string& name, const nlohmann::json& args);
  Outcome CallMethod(ObjectId id, const std::string& name, const nlohmann::json& args);

  Communicator m_communicator;
  ImplBase& m_impl;
  Locked<ObjectRegistry> m_registry;
  std::queue<nlohmann::json> m_requests;
  std::recursive_mutex m_requestsMutex;
  JsonConverter m_converter;
  CallableTable m_functions;
  std::atomic<std::uint32_t> m_nextCallbackId{1};
};

}  // namespace OrvIpcComm::Server
