#include "ipc/Server.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "ipc/HandleException.h"
#include "ipc/Schemas.h"
#include "log/OrvLog.h"

namespace OrvIpcComm::Server {
namespace {

// Trace records name these fixed places so that logs read the same across builds.
constexpr const char* kTraceFile = "src/Server/Server";
constexpr int kHandleFnCallLine = 36;
constexpr int kHandleInstanceCreationLine = 53;
constexpr int kHandleInstanceDestructionLine = 66;
constexpr int kHandleIncomingLine = 107;

}  // namespace

Server::Server(int inputFd, std::ostream& output, ImplBase& impl)
    : m_communicator(inputFd, output,
                     Communicator::OneWayHandler([this](nlohmann::json request) { AddRequest(std::move(request)); }),
                     [this] { CallWakeUp(); }),
      m_impl(impl),
      m_context(m_registry, *this),
      m_functions(m_impl.GetFunctionRegistry(m_context)) {
  m_communicator.Start();
}

Server::~Server() {
  // The reader delivers into the request queue: it must be gone before the queue is.
  m_communicator.Stop();
}

void Server::AddRequest(nlohmann::json request) {
  // Checked here, on the reader thread, so that the owner's thread, which handles one request after
  // another, spends nothing on the check of a well-formed one.
  const bool wellFormed = QuickCheck(request);
  // Freed after the owner has been woken.
  std::vector<nlohmann::json> handled;
  bool wasEmpty = false;
  {
    const std::lock_guard<std::recursive_mutex> lock(m_requestsMutex);
    wasEmpty = m_requests.empty() && !m_ownerHoldsRequests;
    m_requests.push_back({std::move(request), wellFormed});
    handled.swap(m_toFree);
  }
  // The owner handles requests until it finds none: only a request that finds none needs a wake-up.
  if (wasEmpty) {
    CallWakeUp();
  }
}

bool Server::QuickCheck(const nlohmann::json& request) {
  try {
    if (m_quickValidator == nullptr) {
      m_quickValidator = &GetSchemasStore().GetValidator("messages/Request.json");
    }
    return m_quickValidator->QuickDecision(request) == std::optional<bool>(true);
  } catch (...) {
    // The owner checks the request in full and answers with what it finds.
    return false;
  }
}

void Server::SetWakeUp(WakeUp wakeUp) {
  {
    const std::lock_guard<std::mutex> lock(m_wakeUpMutex);
    m_wakeUp = std::move(wakeUp);
  }
  // Looked at after the wake-up is in place, so that nothing that arrives meanwhile goes unnoticed.
  bool waiting = IsEof();
  {
    const std::lock_guard<std::recursive_mutex> lock(m_requestsMutex);
    waiting = waiting || !m_requests.empty() || m_ownerHoldsRequests;
  }
  if (waiting) {
    CallWakeUp();
  }
}

void Server::CallWakeUp() {
  const std::lock_guard<std::mutex> lock(m_wakeUpMutex);
  if (m_wakeUp) {
    m_wakeUp();
  }
}

bool Server::HandleIncoming() {
  if (m_nextTaken == m_taken.size()) {
    m_taken.clear();
    m_nextTaken = 0;
    const std::lock_guard<std::recursive_mutex> lock(m_requestsMutex);
    if (m_toFree.empty()) {
      m_toFree.swap(m_handled);
    } else {
      std::move(m_handled.begin(), m_handled.end(), std::back_inserter(m_toFree));
      m_handled.clear();
    }
    m_taken.swap(m_requests);
    m_ownerHoldsRequests = !m_taken.empty();
    if (m_taken.empty()) {
      return false;
    }
  }
  Incoming incoming = std::move(m_taken[m_nextTaken++]);
  const nlohmann::json& request = incoming.request;
  const auto trace = OrvLog::Enter(kTraceFile, kHandleIncomingLine, "HandleIncoming", OrvLog::LogLevel::Info);
  Outcome outcome = nlohmann::json();
  try {
    if (!incoming.wellFormed) {
      if (m_requestValidator == nullptr) {
        m_requestValidator = &GetSchemasStore().GetValidator("messages/Request.json");
      }
      m_requestValidator->Validate(request);
    }
    const auto kind = request.at("request").get<std::string>();
    if (kind == "CallFunction") {
      outcome = HandleFnCall(request);
    } else if (kind == "CreateClassInstance") {
      outcome = HandleInstanceCreation(request);
    } else if (kind == "DestroyClassInstance") {
      outcome = HandleInstanceDestruction(request);
    } else {
      outcome = Messages::Error::UnknownRequestType;
    }
  } catch (...) {
    outcome = HandleException(Messages::Error::ObjectNotFound);
  }
  const auto id = request.at("reqId").get<std::uint32_t>();
  // Requests taken already come next: the writer may gather this answer with theirs.
  m_communicator.SendResponse(Messages::CreateResponse(id, outcome), m_nextTaken < m_taken.size());
  m_handled.push_back(std::move(incoming.request));
  return true;
}

Outcome Server::HandleFnCall(const nlohmann::json& request) {
  const auto trace = OrvLog::Enter(kTraceFile, kHandleFnCallLine, "HandleFnCall", OrvLog::LogLevel::Info);
  const nlohmann::json& fnId = request.at("fnId");
  OrvLog::Info() << "Fn id: " << fnId;
  if (!fnId.is_object() || !fnId.contains("name")) {
    return Messages::Error::FunctionNotFound;
  }
  const nlohmann::json& args = request.at("args");
  if (fnId.contains("id")) {
    return CallMethod(fnId.at("id").get<ObjectId>(), fnId.at("name").get<std::string>(), args);
  }
  return CallFreeFn(fnId.at("name").get<std::string>(), args);
}

Outcome Server::CallFreeFn(const std::string& name, const nlohmann::json& args) {
  try {
    const auto [first, last] = m_functions.equal_range(name);
    for (auto entry = first; entry != last; ++entry) {
      if (const auto call = entry->second->CheckArgs(args)) {
        return call->Call(args);
      }
    }
  } catch (...) {
    return HandleException(Messages::Error::FunctionNotFound);
  }
  return Messages::Error::FunctionNotFound;
}

Outcome Server::CallMethod(ObjectId id, const std::string& name, const nlohmann::json& args) {
  ObjectBase* object = nullptr;
  try {
    object = &m_registry.Lock()->GetObj(id);
  } catch (...) {
    return HandleException(Messages::Error::ObjectNotFound);
  }
  // The method runs without the registry lock: it may show a modal dialog for a long time.
  return object->CallMethod(name, args);
}

Outcome Server::HandleInstanceCreation(const nlohmann::json& request) {
  const auto trace =
      OrvLog::Enter(kTraceFile, kHandleInstanceCreationLine, "HandleInstanceCreation", OrvLog::LogLevel::Info);
  try {
    OrvLog::Info() << "Creating class " << request.at("class");
    ObjectId id = 0;
    {
      const auto registry = m_registry.Lock();
      const auto className = request.at("class").get<std::string>();
      id = registry->Add(m_impl.CreateClassInstance(className, request.at("args"), m_context));
    }
    OrvLog::Info() << "Created with id " << id;
    const auto registry = m_registry.Lock();
    return ToDataValue(m_context, registry->GetObj(id));
  } catch (...) {
    return HandleException(Messages::Error::ClassNotFound);
  }
}

Outcome Server::HandleInstanceDestruction(const nlohmann::json& request) {
  const auto trace =
      OrvLog::Enter(kTraceFile, kHandleInstanceDestructionLine, "HandleInstanceDestruction", OrvLog::LogLevel::Info);
  try {
    const auto id = request.at("instanceId").get<ObjectId>();
    OrvLog::Info() << "Destroying object instance " << id;
    m_registry.Lock()->Remove(id);
    return ToDataValue(m_context);
  } catch (...) {
    return HandleException(Messages::Error::ObjectNotFound);
  }
}

nlohmann::json Server::SendCallbackRequestImpl(nlohmann::json request) {
  request["reqId"] = m_nextCallbackId.fetch_add(1);
  return m_communicator.SendRequest(std::move(request)).get();
}

}  // namespace OrvIpcComm::Server
