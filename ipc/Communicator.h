// The transport: reads one JSON message after another from an input descriptor on a reader thread, writes
// queued messages to an output stream on a writer thread, hands incoming requests to a handler and
// matches incoming responses to the requests this side sent. It knows nothing about objects or methods.
// Requests whose answers are not written yet are bounded: at the bound the reader stops reading, so a
// peer that does not read its answers is held up by its own writes, as by a pipe's.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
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
#include "ipc/StoppableInput.h"

namespace OrvIpcComm {

class Communicator {
 public:
  // Runs on the reader thread: must only hand the request over; the owner answers with SendResponse.
  using OneWayHandler = std::function<void(nlohmann::json request)>;
  // Runs on the reader thread and returns the response, which is queued at once.
  using SyncHandler = std::function<nlohmann::json(nlohmann::json request)>;
  using RequestHandler = std::variant<OneWayHandler, SyncHandler>;
  // Runs on the reader thread once reading has ended for good (end of input, invalid input or Stop).
  using EndHandler = std::function<void()>;

  // Requests handed to the handler whose answers (SendResponse) are not written yet; at this many the
  // reader waits before it reads on.
  static constexpr std::size_t kMaxUnansweredRequests = 512;
  // While the owner answers requests it holds already, the writer waits this long at most for more answers
  // to write with one flush; each wake-up of the writer and each write to the peer costs more than an
  // answer. A single request's answer is never held back.
  static constexpr std::chrono::microseconds kAnswerGathering{500};
  // ... and writes at once when this many are queued.
  static constexpr std::size_t kAnswersGathered = 128;

  // Reads `inputFd` (not owned). Fetches the "messages/Message.json" validator (its failure propagates);
  // starts no thread.
  Communicator(int inputFd, std::ostream& output, RequestHandler handler, EndHandler onEnd = {});
  // Stop().
  ~Communicator();
  Communicator(const Communicator&) = delete;
  Communicator& operator=(const Communicator&) = delete;

  // Starts the worker threads; call once.
  void Start();
  // Stops and joins the worker threads; afterwards no request reaches the handler. The writer first
  // writes what is queued; a read in progress is abandoned. Idempotent.
  void Stop();

  void AddOutputMessage(nlohmann::json message);
  // The answer to a request handed to the handler: once written, it makes room for the next request.
  // `moreToCome`: the owner goes on at once to answer another request it holds, so the writer may wait
  // (a bounded time) to write both together.
  void SendResponse(nlohmann::json response, bool moreToCome = false);
  // The message's "reqId" must be set. The future gets the whole response; it reports a broken promise
  // when the input has ended (or ends before the response) or another request with this id is pending.
  std::future<nlohmann::json> SendRequest(nlohmann::json request);

  // Ends reading for good: later requests are not awaited and pending ones are abandoned.
  void SetEof();
  // True once reading has ended; the owner polls it from its own thread.
  bool IsEof() const { return m_eof.load(); }

 private:
  struct Outgoing {
    nlohmann::json message;
    bool isAnswer;
    bool moreToCome = false;
  };

  void GetInputMessages();
  void ReadMessages();
  // Waits while the bound of unanswered requests is reached; false once stopping.
  bool WaitForRoom();
  void Queue(Outgoing outgoing);
  void DeliverResponse(const nlohmann::json& response);
  void SendOutputMessages();
  void WriteMessages();

  StoppableInputBuffer m_inputBuffer;
  std::istream m_input;
  std::ostream& m_output;

  std::queue<Outgoing> m_outputQueue;
  std::mutex m_outputMutex;
  std::condition_variable m_outputCondition;
  // Set under the output mutex when the writer has given up; later messages are dropped.
  bool m_writerFailed = false;
  // Under the output mutex: the writer waits for more answers before it writes (see kAnswerGathering).
  bool m_writerGathering = false;
  // Under the output mutex: requests handed over whose answers are not written yet, and the reader's wait
  // for that number to fall.
  std::size_t m_unanswered = 0;
  std::condition_variable m_roomCondition;

  const SchemaValidator& m_envelopeValidator;

  std::unordered_map<std::uint32_t, std::promise<nlohmann::json>> m_pendingRequests;
  std::mutex m_pendingMutex;

  std::atomic<bool> m_running{true};
  // Written under the pending mutex (so SendRequest sees a consistent table), read without it.
  std::atomic<bool> m_eof{false};

  RequestHandler m_handler;
  EndHandler m_onEnd;

  std::thread m_readerThread;
  std::thread m_writerThread;
};

}  // namespace OrvIpcComm
