#include "ipc/Communicator.h"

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

Communicator::Communicator(std::istream& input, std::ostream& output, RequestHandler handler)
    : m_input(input),
      m_output(output),
      m_envelopeValidator(GetSchemasStore().GetValidator("messages/Message.json")),
      m_handler(std::move(handler)) {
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
  if (m_readerThread.joinable()) {
    m_readerThread.join();
  }
  if (m_writerThread.joinable()) {
    m_writerThread.join();
  }
}

void Communicator::AddOutputMessage(nlohmann::json message) {
  {
    const std::lock_guard<std::mutex> lock(m_outputMutex);
    if (m_writerFailed) {
      return;
    }
    m_outputQueue.push(std::move(message));
  }
  m_outputCondition.notify_one();
}

void Communicator::SendResponse(nlohmann::json response) { AddOutputMessage(std::move(response)); }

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
    OrvLog::Error() << "Error getting message: " << e.what();
  } catch (const std::exception& e) {
    OrvLog::Error() << "Error getting message :" << e.what();
  } catch (...) {
    OrvLog::Error() << "Unknown exception while getting message";
  }
  // The writer goes on until Stop: responses and requests queued after the input ended still go out.
  SetEof();
}

void Communicator::ReadMessages() {
  while (m_running) {
    std::optional<nlohmann::json> read = ReadMessage(m_input);
    // No value: the input ended cleanly between messages.
    if (!read || !m_input || !m_running) {
      return;
    }
    nlohmann::json& message = *read;
    m_envelopeValidator.Validate(message);
    if (message.at("type") == "Request") {
      if (const auto* oneWay = std::get_if<OneWayHandler>(&m_handler)) {
        (*oneWay)(std::move(message));
      } else {
        AddOutputMessage(std::get<SyncHandler>(m_handler)(std::move(message)));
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
  const std::lock_guard<std::mutex> lock(m_outputMutex);
  m_writerFailed = true;
  m_outputQueue = {};
}

void Communicator::WriteMessages() {
  std::queue<nlohmann::json> batch;
  while (true) {
    {
      std::unique_lock<std::mutex> lock(m_outputMutex);
      m_outputCondition.wait(lock, [this] { return !m_outputQueue.empty() || !m_running; });
      if (m_outputQueue.empty()) {
        return;
      }
      std::swap(batch, m_outputQueue);
    }
    // Everything queued meanwhile goes out with one flush: a burst of responses costs few writes.
    for (; !batch.empty(); batch.pop()) {
      std::string text;
      try {
        text = batch.front().dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
      } catch (...) {
        m_output << std::flush;
        throw;
      }
      m_output << text;
    }
    m_output << std::flush;
  }
}

}  // namespace OrvIpcComm
