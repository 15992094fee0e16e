// The real OrvSignerDlg as a client starts it: a child process on pipes. The test writes request bytes,
// reads response bytes or JSON values, and collects the exit status and standard error.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace signerdlgtest {

// The product's schemas directory and a fresh log file per test.
std::string ProductSchemasDir();
std::string FreshLogPath();

// Client side of the three server arguments: threshold 7 ("All"), the product schemas, `logPath`.
std::vector<std::string> ServerArguments(const std::string& logPath);

class ServerProcess {
 public:
  // `environment` replaces the inherited one when given.
  explicit ServerProcess(const std::vector<std::string>& arguments,
                         const std::optional<std::vector<std::string>>& environment = std::nullopt);
  // Ends the input, and kills the server if it has not ended within a few seconds.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  pid_t Pid() const { return m_pid; }

  void Write(const std::string& bytes);
  void CloseInput();
  // Stops reading the server's output: its next write meets a closed pipe.
  void CloseOutput();

  // Exactly `count` bytes; throws when they do not come within 20 s.
  std::string Read(std::size_t count);
  // One JSON value from the concatenated output, parsed with the JSON library's stream reader.
  nlohmann::json ReadMessage();
  // Writes the request and reads one response.
  nlohmann::json Exchange(const std::string& request);
  // Whether any output byte arrives within `wait`.
  bool OutputWithin(std::chrono::milliseconds wait);
  // Everything the server still writes until it closes its output.
  std::string ReadToEnd();
  // Whether the server's input pipe is full of bytes it has not read.
  bool InputPipeFull() const;
  // Bytes of output the server has written that the test has not read yet.
  std::size_t UnreadOutput() const;
  // Whether every thread of the server sleeps.
  bool Sleeping() const;

  // The exit status (128 + signal number after a signal); throws when the server does not end in `wait`.
  int Wait(std::chrono::milliseconds wait = std::chrono::seconds(20));
  // Standard error, complete after Wait.
  std::string ErrorText();

 private:
  bool ReadMore();
  // How the server ended, for a failure that finds its output closed early.
  std::string EndedText();

  pid_t m_pid = -1;
  std::optional<int> m_status;
  int m_input = -1;
  int m_output = -1;
  int m_error = -1;
  std::string m_pending;
  std::string m_errorText;
};

}  // namespace signerdlgtest
