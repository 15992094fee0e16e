#include "ipc/Communicator.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "ipc/MessageReader.h"
#include "log/OrvLog.h"

namespace OrvIpcComm {
namespace {

// Trace records name these fixed places so that logs read the same across builds.
constexpr const char* kTraceFile = "src/Communicator";
constexpr int kReaderTraceLine = 11;
constexpr int kWriterTraceLine = 57;

}  // namespace

Communicator::Communicator(int inputFd, std::ostream& output, RequestHandler handler, EndHandler onEnd)
    : m_inputBuffer(inputFd),
      m_input(&m_inputBuffer),
      m_output(output),
      m_envelopeValidator(GetSchemasStore().GetValidator("messages/Message.json")),
      m_handler(std::move(handler)),
      m_onEnd(std::move(onEnd)) {
  m_pendingRequests.max_load_factor(1.0F);
}

Communicator::~Communicator() { Stop(); }

void Communicator::Start() {
  // The writer first: should the reader fail to start, the writer can be stopped without waiting for
  // input.
  m_writerThread = std::thread(&Communicator::SendOutputMessages, this);
  try {
    m_readerThread = std::thread(&Communicator::GetInputMessages, this);
  } catch (...) {
    Stop();
    throw;
  }
}

void Communicator::Stop() {
  {
    const std::lock_guard<std::mutex> lock(m_outputMutex);
    m_running = false;
  }
  m_outputCondition.notify_one();
  m_roomCondition.notify_all();
  m_inputBuffer.Stop();
  if (m_readerThread.joinable()) {
    m_readerThread.join();
  }
  if (m_writerThread.joinable()) {
    m_writerThread.join();
  }
}

void Communicator::AddOutputMessage(nlohmann::json message) { Queue({std::move(message), false}); }

void Communicator::SendResponse(nlohmann::json response, bool moreToCome) {
  Queue({std::move(response), true, moreToCome});
}

void Communicator::Queue(Outgoing outgoing) {
  bool wake = true;
  {
    const std::lock_guard<std::mutex> lock(m_outputMutex);
    if (m_writerFailed) {
      return;
    }
    const bool moreToCome = outgoing.moreToCome;
    m_outputQueue.push(std::move(outgoing));
    // A gathering writer wakes by itself in time; waking it for every answer would cost more than the answer.
    wake = !m_writerGathering || !moreToCome || m_outputQueue.size() >= kAnswersGathered;
  }
  if (wake) {
    m_outputCondition.notify_one();
  }
}

std::future<nlohmann::json> Communicator::SendRequest(nlohmann::json request) {
  const auto id = request.at("reqId").get<std::uint32_t>();
  std::promise<nlohmann::json> promise;
  std::future<nlohmann::json> future = promise.get_future();
  {
    const std::lock_guard<std::mutex> lock(m_pendingMutex);
    if (!m_eof && !m_pendingRequests.contains(id)) {
      m_pendingRequests.emplace(id, std::move(promise));
    }
  }
  AddOutputMessage(std::move(request));
  return future;
}

void Communicator::SetEof() {
  std::unordered_map<std::uint32_t, std::promise<nlohmann::json>> abandoned;
  {
    const std::lock_guard<std::mutex> lock(m_pendingMutex);
    m_eof = true;
    abandoned.swap(m_pendingRequests);
  }
  // Destroying the promises outside the lock wakes their waiters with a broken promise.
}

void Communicator::GetInputMessages() {
  const auto trace = OrvLog::Enter(kTraceFile, kReaderTraceLine, "GetInputMessages", OrvLog::LogLevel::Info);
  try {
    ReadMessages();
  } catch (const nlohmann::json::parse_error& e) {
    // Stop cuts a message short on purpose.
    if (m_running) {
      OrvLog::Error() << "Error getting message: " << e.what();
    }
  } catch (const std::exception& e) {
    OrvLog::Error() << "Error getting message :" << e.what();
  } catch (...) {
    OrvLog::Error() << "Unknown exception while getting message";
  }
  // The writer goes on until Stop: responses and requests queued after the input ended still go out.
  SetEof();
  if (m_onEnd) {
    m_onEnd();
  }
}

bool Communicator::WaitForRoom() {
  std::unique_lock<std::mutex> lock(m_outputMutex);
  // A failed writer never makes room; its answers are dropped anyway.
  m_roomCondition.wait(lock, [this] { return !m_running || m_writerFailed || m_unanswered < kMaxUnansweredRequests; });
  return m_running;
}

void Communicator::ReadMessages() {
  while (WaitForRoom()) {
    std::optional<nlohmann::json> read = ReadMessage(m_input);
    // No value: the input ended cleanly between messages.
    if (!read || !m_input || !m_running) {
      return;
    }
    nlohmann::json& message = *read;
    m_envelopeValidator.Validate(message);
    if (message.at("type") == "Request") {
      {
        const std::lock_guard<std::mutex> lock(m_outputMutex);
        ++m_unanswered;
      }
      if (const auto* oneWay = std::get_if<OneWayHandler>(&m_handler)) {
        (*oneWay)(std::move(message));
      } else {
        SendResponse(std::get<SyncHandler>(m_handler)(std::move(message)));
      }
    } else {
      DeliverResponse(message);
    }
  }
}

void Communicator::DeliverResponse(const nlohmann::json& response) {
  std::promise<nlohmann::json> promise;
  {
    const std::lock_guard<std::mutex> lock(m_pendingMutex);
    const auto id = response.at("reqId").get<std::uint32_t>();
    const auto pending = m_pendingRequests.find(id);
    if (pending == m_pendingRequests.end()) {
      OrvLog::Error() << "Got response to unknown request id " << id;
      return;
    }
    promise = std::move(pending->second);
    m_pendingRequests.erase(pending);
  }
  promise.set_value(response);
}

void Communicator::SendOutputMessages() {
  const auto trace = OrvLog::Enter(kTraceFile, kWriterTraceLine, "SendOutputMessages", OrvLog::LogLevel::Info);
  try {
    WriteMessages();
    return;
  } catch (const std::exception& e) {
    OrvLog::Error() << "Caught std::exception when sending message: " << e.what();
  } catch (...) {
    OrvLog::Error() << "Caught an unknown exception when sending message";
  }
  {
    const std::lock_guard<std::mutex> lock(m_outputMutex);
    m_writerFailed = true;
    m_outputQueue = {};
  }
  m_roomCondition.notify_all();
}

void Communicator::WriteMessages() {
  std::queue<Outgoing> batch;
  while (true) {
    {
      std::unique_lock<std::mutex> lock(m_outputMutex);
      m_outputCondition.wait(lock, [this] { return !m_outputQueue.empty() || !m_running; });
      if (m_outputQueue.empty()) {
        return;
      }
      // The owner answers more requests right away: their answers go out with this one, within a bound.
      if (m_running && m_outputQueue.back().moreToCome) {
        m_writerGathering = true;
        m_outputCondition.wait_for(lock, kAnswerGathering, [this] {
          return !m_running || !m_outputQueue.back().moreToCome || m_outputQueue.size() >= kAnswersGathered;
        });
        m_writerGathering = false;
      }
      std::swap(batch, m_outputQueue);
    }
    // Everything queued meanwhile goes out with one flush: a burst of responses costs few writes.
    std::size_t answers = 0;
    for (; !batch.empty(); batch.pop()) {
      std::string text;
      try {
        text = batch.front().message.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
      } catch (...) {
        m_output << std::flush;
        throw;
      }
      m_output << text;
      answers += batch.front().isAnswer ? 1 : 0;
    }
    m_output << std::flush;
    {
      const std::lock_guard<std::mutex> lock(m_outputMutex);
      // Answers sent without a request handed over (a peer of ours may do that) make no room.
      m_unanswered -= std::min(answers, m_unanswered);
    }
    m_roomCondition.notify_one();
  }
}

}  // namespace OrvIpcComm
