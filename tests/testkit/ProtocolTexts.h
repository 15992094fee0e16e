// Texts of the dialog protocol shared by the tests of the IPC framework and of the dialog server: the
// example exchanges, requests built from their parts, and reading one message from a client's input.
#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace protocoltest {

struct Exchange {
  std::string request;
  std::string response;
};

// The example exchanges, each response byte for byte.
inline const std::vector<Exchange>& ExampleExchanges() {
  static const std::vector<Exchange> examples = {
      {R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"BusyDialog","args":[]})",
       R"({"reqId":1,"result":{"type":{"kind":"instanceRef","targetClass":"BusyDialog"},"value":1},"type":"Response"})"},
      {R"({"type":"Request","reqId":2,"request":"CreateClassInstance","class":"MultistepProgressDialog","args":[{"type":{"kind":"vector","innerType":"string"},"value":["Loading","Signing"]}]})",
       R"({"reqId":2,"result":{"type":{"kind":"instanceRef","targetClass":"MultistepProgressDialog"},"value":2},"type":"Response"})"},
      {R"({"type":"Request","reqId":3,"request":"CallFunction","fnId":{"name":"SetTitle","id":1},"args":[{"type":"string","value":"Please wait"}]})",
       R"({"reqId":3,"result":{"type":"void","value":null},"type":"Response"})"},
      {R"({"type":"Request","reqId":4,"request":"CallFunction","fnId":{"name":"SetMinWidth","id":1},"args":[{"type":"uint32","value":300}]})",
       R"({"reqId":4,"result":{"type":"void","value":null},"type":"Response"})"},
      {R"({"type":"Request","reqId":5,"request":"CallFunction","fnId":{"name":"WasSuccessful","id":1},"args":[]})",
       R"({"reqId":5,"result":{"type":"bool","value":false},"type":"Response"})"},
      {R"({"type":"Request","reqId":6,"request":"DestroyClassInstance","instanceId":1})",
       R"({"reqId":6,"result":{"type":"void","value":null},"type":"Response"})"},
      {R"({"type":"Request","reqId":7,"request":"CallFunction","fnId":{"name":"Show","id":1},"args":[]})",
       R"({"error":"Failed to find object","reqId":7,"type":"Response"})"},
      {R"({"type":"Request","reqId":8,"request":"CallFunction","fnId":{"name":"Ping"},"args":[]})",
       R"({"error":"Failed to find function","reqId":8,"type":"Response"})"},
      {R"({"type":"Request","reqId":9,"request":"CallFunction","fnId":{"name":"SetText","id":2},"args":[{"type":"string","value":5}]})",
       R"({"exception":{"description":"[json.exception.type_error.302] type must be string, but is number","type":"std::exception"},"reqId":9,"type":"Response"})"},
  };
  return examples;
}

inline std::string CallRequest(int reqId, int objectId, const std::string& name, const std::string& args = "[]") {
  return R"({"type":"Request","reqId":)" + std::to_string(reqId) +
         R"(,"request":"CallFunction","fnId":{"name":")" + name + R"(","id":)" + std::to_string(objectId) +
         R"(},"args":)" + args + "}";
}

inline std::string CreateRequest(int reqId, const std::string& className, const std::string& args = "[]") {
  return R"({"type":"Request","reqId":)" + std::to_string(reqId) + R"(,"request":"CreateClassInstance","class":")" +
         className + R"(","args":)" + args + "}";
}

// Takes one JSON value from the front of `pending`, the way a client must read concatenated values
// without line ends. False while the value is still incomplete; `pending` is then left as it was.
inline bool TakeMessage(std::string& pending, nlohmann::json& message) {
  if (pending.empty()) {
    return false;
  }
  std::istringstream in(pending);
  try {
    in >> message;
  } catch (const nlohmann::json::parse_error&) {
    return false;
  }
  const auto consumed = in.tellg();
  pending.erase(0, consumed < 0 ? pending.size() : static_cast<std::size_t>(consumed));
  return true;
}

}  // namespace protocoltest
