// The outcome of handling one request and its response message, and the receiving side's reading of a
// response back into a result or an exception.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace OrvIpcComm {

namespace Messages {

// The framework's refusals; the JSON form is the fixed text a client sees.
enum class Error : std::uint32_t {
  FunctionNotFound = 0,
  ObjectNotFound = 1,
  ClassNotFound = 2,
  InvalidJson = 3,
  SchemaValidationFailed = 4,
  UnknownRequestType = 5,
};

void to_json(nlohmann::json& target, Error error);

struct ExceptionInfo {
  std::string type;
  std::string description;

  bool operator==(const ExceptionInfo&) const = default;
};

}  // namespace Messages

// A typed result value, a refusal, or the description of an exception raised while handling.
using Outcome = std::variant<nlohmann::json, Messages::Error, Messages::ExceptionInfo>;

namespace Messages {

nlohmann::json CreateResponse(std::uint32_t requestId, const Outcome& outcome);

// Validates the response against "messages/<responseName>Res.json" and returns its "result"; a refusal
// raises CommunicationError, an exception reply ServerException.
const nlohmann::json& GetResultFromResponse(const std::string& responseName, const nlohmann::json& response);
nlohmann::json& GetResultFromResponse(const std::string& responseName, nlohmann::json& response);

}  // namespace Messages

// The peer refused a request; the message is the refusal's text.
class CommunicationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The peer raised an exception while handling a request.
class ServerException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace OrvIpcComm
