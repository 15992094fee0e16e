// Runs the library against the fake host: a fresh folder per test for its set-up and records, English
// dialogs, and helpers to read what the host received and what the library logged.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs-common/HostProtocol.h"
#include "dialogs-lib/OrvDialogs.h"

namespace FakeHost {

namespace fs = std::filesystem;
// The answers of a host that did its job, built as the host builds them.
namespace Protocol = OrvDialogs::HostProtocol;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::string Base64(const std::string& text) {
  return OrvDialogs::Util().Base64Encode(reinterpret_cast<const unsigned char*>(text.data()),
                                         static_cast<std::uint32_t>(text.size()));
}

// An answer no host would build, with the host's log.
inline std::string WithLog(const std::string& answer, const std::string& hostLog = "") {
  return answer + " -log " + Base64(hostLog);
}

// Children of `parent` (this process by default), with their state letter ("Z" for a zombie).
inline std::vector<std::string> ChildProcesses(pid_t parent = ::getpid()) {
  std::vector<std::string> children;
  const std::string self = std::to_string(parent);
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::string stat;
    try {
      stat = ReadFile(entry.path() / "stat");
    } catch (const std::ios_base::failure&) {
      continue;  // a process of the machine's that ended while it was being listed
    }
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) {
      continue;
    }
    // After the command's closing bracket: state, parent id.
    std::istringstream fields(stat.substr(end + 2));
    std::string state;
    std::string parent;
    fields >> state >> parent;
    if (parent == self) {
      children.push_back(name + " " + state);
    }
  }
  return children;
}

// The hosts: the library runs each under a keeper process of its own.
inline std::vector<std::string> HostProcesses() {
  std::vector<std::string> hosts;
  for (const std::string& keeper : ChildProcesses()) {
    for (const std::string& host : ChildProcesses(std::stoi(keeper))) {
      hosts.push_back(host);
    }
  }
  return hosts;
}

inline std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count - 1;  // the iterator's own
}

class Fixture : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("orv-fakehost-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    ::setenv("FAKE_HOST_DIR", m_dir.c_str(), 1);
    OrvDialogs::SetAppPath(FAKE_HOST_PATH);
    OrvDialogs::SetLanguage(2);
    OrvDialogs::SetOrvSignVersion("1.2.3");
    MarkLog();
  }

  void TearDown() override {
    // Ends a re-insert-card host a test left open, so that no child outlives the test.
    OrvDialogs::Dialog::closeReinsertCardDialog();
    fs::remove_all(m_dir);
  }

  // What the next host run prints and how it ends.
  void Answer(const std::string& answer, int status = 0, const std::string& mode = "answer") {
    Reset();
    std::ofstream(m_dir / "answer", std::ios::binary) << answer;
    std::ofstream(m_dir / "status") << status;
    std::ofstream(m_dir / "mode") << mode;
  }
  // The next host run prints nothing.
  void NoAnswer(int status = 0, const std::string& mode = "answer") {
    Reset();
    std::ofstream(m_dir / "status") << status;
    std::ofstream(m_dir / "mode") << mode;
  }

  bool HostRan() const { return fs::exists(m_dir / "args"); }

  // The arguments as the host reads them; with "cmdline": as they came, references unresolved.
  std::vector<std::string> HostArguments(const char* recordedIn = "args") const {
    std::vector<std::string> arguments;
    const std::string recorded = ReadFile(m_dir / recordedIn);
    std::size_t start = 0;
    for (std::size_t nul = recorded.find('\0'); nul != std::string::npos; nul = recorded.find('\0', start)) {
      arguments.push_back(recorded.substr(start, nul - start));
      start = nul + 1;
    }
    return arguments;
  }

  // The value following `key` in the host's arguments.
  std::string HostArgument(const std::string& key) const {
    const std::vector<std::string> arguments = HostArguments();
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
      if (arguments[i] == key) {
        return arguments[i + 1];
      }
    }
    return {};
  }

  std::string Recorded(const char* name) const { return ReadFile(m_dir / name); }

  void MarkLog() {
    const char* log = OrvDialogs::GetLogBuffer();
    m_logMark = log != nullptr ? std::string(log).size() : 0;
  }
  // What was logged since SetUp or the last MarkLog.
  std::string NewLog() const {
    const char* log = OrvDialogs::GetLogBuffer();
    return log != nullptr ? std::string(log).substr(m_logMark) : std::string();
  }

  fs::path m_dir;

 private:
  void Reset() {
    for (const char* name : {"answer", "status", "mode", "args", "cmdline", "resolve", "stdin", "fds",
                             "fds.resolved", "std", "signals"}) {
      fs::remove(m_dir / name);
    }
    MarkLog();
  }

  std::size_t m_logMark = 0;
};

}  // namespace FakeHost
