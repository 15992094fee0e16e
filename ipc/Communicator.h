// The transport: reads one JSON message after another from an input stream on a reader thread, writes
// queued messages to an output stream on a writer thread, hands incoming requests to a handler and
// matches incoming responses to the requests this side sent. It knows nothing about objects or methods.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <istream>
#include <mutex>
#include <ostream>
#include <queue>
#include <thread>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "ipc/Schemas.h"

namespace OrvIpcComm {

class Communicator {
 public:
  // Runs on the reader thread: must only hand the request over; the owner answers with SendResponse.
  using OneWayHandler = std::function<void(nlohmann::json request)>;
  // Runs on the reader thread and returns the response, which is queued at once.
  using SyncHandler = std::function<nlohmann::json(nlohmann::json request)>;
  using RequestHandler = std::variant<OneWayHandler, SyncHandler>;

  // Fetches the "messages/Message.json" validator (its failure propagates); starts no thread.
  Communicator(std::istream& input, std::ostream& output, RequestHandler handler);
  // Stop().
  ~Communicator();
  Communicator(const Communicator&) = delete;
  Communicator& operator=(const Communicator&) = delete;

  // Starts the worker threads; call once.
  void Start();
  // Stops and joins the worker threads; afterwards no request reaches the handler. The writer first
  // writes what is queued. Joining the reader waits until its current read returns, that is until the
  // input delivers a complete message or ends. Idempotent.
  void Stop();

  void AddOutputMessage(nlohmann::json message);
  void SendResponse(nlohmann::json response);
  // The message's "reqId" must be set. The future gets the whole response; it reports a broken promise
  // when the input has ended (or ends before the response) or another request with this id is pending.
  std::future<nlohmann::json> SendRequest(nlohmann::json request);

  // Ends reading for good: later requests are not awaited and pending ones are abandoned.
  void SetEof();
  // True once reading has ended; the owner polls it from its own thread.
  bool IsEof() const { return m_eof.load(); }

 private:
  void GetInputMessages();
  void ReadMessages();
  void DeliverResponse(const nlohmann::json& response);
  void SendOutputMessages();
  void WriteMessages();

  std::istream& m_input;
  std::ostream& m_output;

  std::queue<nlohmann::json> m_outputQueue;
  std::mutex m_outputMutex;
  std::condition_variable m_outputCondition;
  // Set under the output mutex when the writer has given up; later messages are dropped.
  bool m_writerFailed = false;

  const SchemaValidator& m_envelopeValidator;

  std::unordered_map<std::uint32_t, std::promise<nlohmann::json>> m_pendingRequests;
  std::mutex m_pendingMutex;

  std::atomic<bool> m_running{true};
  // Written under the pending mutex (so SendRequest sees a consistent table), read without it.
  std::atomic<bool> m_eof{false};

  RequestHandler m_handler;

  std::thread m_readerThread;
  std::thread m_writerThread;
};

}  // namespace OrvIpcComm
