// The dialog server's intake: any bytes as the input of a Communicator and Server, with the product's
// schema documents and the test hook of the IPC tests (two remote classes, free functions, failures).
// Every request that gets through is answered exactly once, every response is well-formed protocol JSON,
// and every remote object is gone once the server is.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "ipc/Schemas.h"
#include "ipc/Server.h"
#include "tests/ipc/TestHook.h"

namespace {

using nlohmann::json;

const std::set<std::string> kErrorTexts = {"Failed to find function", "Failed to find object",
                                           "Failed to find class",    "Got invalid JSON",
                                           "JSON schema validation failed", "Unknown request type"};

bool IsTypeDescriptor(const json& type) {
  if (type.is_string()) {
    return true;
  }
  return type.is_object() && type.contains("kind") && type["kind"].is_string();
}

void CheckResponse(const json& response) {
  ORV_FUZZ_CHECK(response.is_object());
  ORV_FUZZ_CHECK(response.value("type", "") == "Response");
  ORV_FUZZ_CHECK(response.contains("reqId") && response["reqId"].is_number_unsigned());
  ORV_FUZZ_CHECK(response["reqId"].get<std::uint64_t>() <= UINT32_MAX);
  const int outcomes = static_cast<int>(response.contains("result")) + static_cast<int>(response.contains("error")) +
                       static_cast<int>(response.contains("exception"));
  ORV_FUZZ_CHECK(outcomes == 1);
  ORV_FUZZ_CHECK(response.size() == 3);
  if (response.contains("result")) {
    const json& result = response["result"];
    ORV_FUZZ_CHECK(result.is_object() && result.size() == 2 && result.contains("value"));
    ORV_FUZZ_CHECK(result.contains("type") && IsTypeDescriptor(result["type"]));
  } else if (response.contains("error")) {
    ORV_FUZZ_CHECK(response["error"].is_string() && kErrorTexts.contains(response["error"].get<std::string>()));
  } else {
    const json& exception = response["exception"];
    ORV_FUZZ_CHECK(exception.is_object() && exception.size() == 2);
    ORV_FUZZ_CHECK(exception.contains("type") && exception["type"].is_string());
    ORV_FUZZ_CHECK(exception.contains("description") && exception["description"].is_string());
  }
}

// The bytes in a memory file: read through a descriptor as the server reads its input, and at their end
// the input ends.
class InputFile {
 public:
  InputFile(const std::uint8_t* data, std::size_t size) : m_fd(::memfd_create("intake", MFD_CLOEXEC)) {
    ORV_FUZZ_CHECK(m_fd >= 0);
    std::size_t written = 0;
    while (written < size) {
      const ssize_t n = ::write(m_fd, data + written, size - written);
      ORV_FUZZ_CHECK(n > 0);
      written += static_cast<std::size_t>(n);
    }
    ORV_FUZZ_CHECK(::lseek(m_fd, 0, SEEK_SET) == 0);
  }
  ~InputFile() { ::close(m_fd); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int Fd() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OrvIpcComm::SetSchemasPath(ORV_PRODUCT_SCHEMAS_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InputFile input(data, size);
  std::ostringstream output;
  ipctest::TestHook hook;
  std::size_t handled = 0;
  {
    OrvIpcComm::Server::Server server(input.Fd(), output, hook);
    for (;;) {
      const bool ended = server.IsEof();
      while (server.HandleIncoming()) {
        ++handled;
      }
      if (ended) {
        break;
      }
      std::this_thread::yield();
    }
  }
  ORV_FUZZ_CHECK(hook.alive == 0);

  // The output is a sequence of compact JSON values with nothing between them.
  const std::string written = output.str();
  std::istringstream responses(written);
  std::size_t count = 0;
  while (responses.peek() != std::char_traits<char>::eof()) {
    const auto start = static_cast<std::size_t>(responses.tellg());
    json response;
    responses >> response;
    CheckResponse(response);
    const auto end = static_cast<std::size_t>(responses.tellg());
    ORV_FUZZ_CHECK(written.compare(start, end - start, response.dump()) == 0);
    ++count;
  }
  ORV_FUZZ_CHECK(count == handled);
  return 0;
}
