// The object server: queues the requests that the communicator reads and, each time the owner calls
// HandleIncoming on its own thread, handles one of them against the registry of remote objects and the
// application hook, and sends its response. The owner may sleep meanwhile: a wake-up of its choice tells
// it that requests are waiting or that the input has ended. The owner takes every queued request at
// once and handles them one after another, so that a burst costs one wake-up and few locks.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ipc/Callable.h"
#include "ipc/Communicator.h"
#include "ipc/ImplBase.h"
#include "ipc/ConversionContext.h"
#include "ipc/Locked.h"
#include "ipc/Messages.h"
#include "ipc/ObjectId.h"
#include "ipc/ObjectRegistry.h"

namespace OrvIpcComm::Server {

class Server {
 public:
  using WakeUp = std::function<void()>;

  // Reads `inputFd` (not owned) and starts the communicator's threads. A schema that cannot be loaded
  // makes construction fail.
  Server(int inputFd, std::ostream& output, ImplBase& impl);
  // Stops the communicator first (abandoning its current read), then destroys the remaining remote
  // objects; queued requests are dropped unanswered.
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Handles at most one queued request and sends its response; false when none was queued. Call it on
  // the owner's thread until it returns false.
  bool HandleIncoming();
  // True once the input has ended (or was invalid); the owner then stops.
  bool IsEof() const { return m_communicator.IsEof(); }
  // Called on the reader thread when a request arrives while none is waiting (neither queued nor taken
  // by the owner and not yet handled) and when the input ends; at once (on the calling thread) when a
  // request is already waiting or the input has already ended. Never runs after SetWakeUp({}) has
  // returned.
  void SetWakeUp(WakeUp wakeUp);
  // Destroys every remote object still registered, on the owner's thread: the owner may have to free
  // them before the resources they use (windows of a toolkit that is shut down next).
  void DestroyObjects() { m_registry.Lock()->Clear(); }

  // Sends a request to the peer and waits for its response; throws std::future_error (broken promise)
  // when the input ends first.
  nlohmann::json SendCallbackRequestImpl(nlohmann::json request);

 private:
  // A request as queued by the reader thread.
  struct Incoming {
    nlohmann::json request;
    // The reader's quick check found it a well-formed request: the owner need not check it again.
    bool wellFormed = false;
  };

  void AddRequest(nlohmann::json request);
  // On the reader thread; false where the quick check cannot vouch for the request.
  bool QuickCheck(const nlohmann::json& request);
  void CallWakeUp();
  Outcome HandleFnCall(const nlohmann::json& request);
  Outcome HandleInstanceCreation(const nlohmann::json& request);
  Outcome HandleInstanceDestruction(const nlohmann::json& request);
  Outcome CallFreeFn(const std::string& name, const nlohmann::json& args);
  Outcome CallMethod(ObjectId id, const std::string& name, const nlohmann::json& args);

  Communicator m_communicator;
  ImplBase& m_impl;
  Locked<ObjectRegistry> m_registry;
  std::vector<Incoming> m_requests;
  // Under the requests mutex: whether the owner holds requests taken from the queue and not yet handled.
  bool m_ownerHoldsRequests = false;
  std::recursive_mutex m_requestsMutex;
  // The owner's: the requests taken at once, handled from m_nextTaken on.
  std::vector<Incoming> m_taken;
  std::size_t m_nextTaken = 0;
  // The owner's: requests handled since it last took requests. They go back to the reader thread to be
  // freed there, where they were built: memory freed on another thread costs both threads far more.
  std::vector<nlohmann::json> m_handled;
  // Under the requests mutex: handled requests that the reader frees when it next queues one.
  std::vector<nlohmann::json> m_toFree;
  WakeUp m_wakeUp;
  std::mutex m_wakeUpMutex;
  // Fetched at the first request, on the owner's thread: a store that cannot load it answers that request
  // with the failure and tries again at the next.
  const SchemaValidator* m_requestValidator = nullptr;
  // The reader thread's own, fetched the same way.
  const SchemaValidator* m_quickValidator = nullptr;
  ConversionContext m_context;
  CallableTable m_functions;
  std::atomic<std::uint32_t> m_nextCallbackId{1};
};

}  // namespace OrvIpcComm::Server
