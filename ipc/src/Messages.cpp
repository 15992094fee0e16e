/*
 * Builds the response to a request and takes one apart again. CreateResponse stores the outcome
 * under "result", "error" or "exception", with error codes turned into text by to_json.
 * GetResultFromResponse checks such a response against its schema, then returns the result or
 * throws the failure as a C++ exception.
 */
#include "ipc/Messages.h"

#include "ipc/Schemas.h"
#include "support/OrvUtils.h"

namespace OrvIpcComm {
namespace Messages {

void to_json(nlohmann::json& target, Error error) {
  switch (error) {
    case Error::FunctionNotFound:
      target = "Failed to find function";
      return;
    case Error::ObjectNotFound:
      target = "Failed to find object";
      return;
    case Error::ClassNotFound:
      target = "Failed to find class";
      return;
    case Error::InvalidJson:
      target = "Got invalid JSON";
      return;
    case Error::SchemaValidationFailed:
      target = "JSON schema validation failed";
      return;
    case Error::UnknownRequestType:
      target = "Unknown request type";
      return;
  }
  throw std::out_of_range(OrvUtils::PrintToString("Unknown error code ", static_cast<std::uint32_t>(error)));
}

nlohmann::json CreateResponse(std::uint32_t requestId, const Outcome& outcome) {
  nlohmann::json response = nlohmann::json::object();
  // The cases follow the order of the alternatives in Outcome; a variant left valueless reaches
  // the default.
  switch (outcome.index()) {
    case 0:
      response["result"] = std::get<0>(outcome);
      break;
    case 1:
      response["error"] = std::get<1>(outcome);
      break;
    case 2: {
      const ExceptionInfo& info = std::get<2>(outcome);
      response["exception"] = {{"type", info.type}, {"description", info.description}};
      break;
    }
    default:
      throw std::bad_variant_access();
  }
  response["type"] = "Response";
  response["reqId"] = requestId;
  return response;
}

const nlohmann::json& GetResultFromResponse(const std::string& responseName, const nlohmann::json& response) {
  // A responseName of "Foo" selects "messages/FooRes.json"; a mismatch throws before any member is
  // read.
  GetSchemasStore().GetValidator("messages/" + responseName + "Res.json").Validate(response);
  if (response.is_object()) {
    // A null result still counts as a result. The returned reference points into response, which
    // must outlive it.
    if (const auto result = response.find("result"); result != response.end()) {
      return *result;
    }
    if (const auto error = response.find("error"); error != response.end()) {
      throw CommunicationError(error->get<std::string>());
    }
  }
  const nlohmann::json& exception = response.at("exception");
  // dump() keeps the JSON quotes and escapes around both strings.
  throw ServerException(OrvUtils::PrintToString("Server encountered exception of type ",
                                                exception.at("type").dump(),
                                                " while processing request: ", exception.at("description").dump()));
}

nlohmann::json& GetResultFromResponse(const std::string& responseName, nlohmann::json& response) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is valid because the caller passed a mutable response.
  return const_cast<nlohmann::json&>(GetResultFromResponse(responseName, std::as_const(response)));
}

}  // namespace Messages
}  // namespace OrvIpcComm
