// Runs the real PromptHost (or, for the library's tests, acts on its window): start it with arguments,
// collect its standard output and exit status, and press keys in its window from a helper script. The test
// target defines PROMPTHOST_PATH and PRESS_KEYS_SCRIPT.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace HostTest {

struct HostResult {
  std::string output;
  int status = -1;
};

// `ownGroup` puts the child in a process group of its own, so that it can be ended with its children.
inline pid_t Spawn(const std::vector<std::string>& command, int stdoutFd, char** environment, bool ownGroup = false) {
  std::vector<char*> argv;
  for (const std::string& argument : command) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (ownGroup) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

inline int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads the host's whole answer from `output` (closed afterwards) and waits for its exit status.
inline HostResult CollectHost(int output, pid_t pid) {
  HostResult result;
  char buffer[4096];
  for (ssize_t count; (count = ::read(output, buffer, sizeof buffer)) != 0;) {
    if (count > 0) {
      result.output.append(buffer, static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      break;
    }
  }
  ::close(output);
  result.status = pid > 0 ? WaitForExit(pid) : -1;
  return result;
}

// Runs the host to its end; `environment` null keeps this process's.
inline HostResult RunHost(const std::vector<std::string>& arguments, char** environment = nullptr) {
  std::vector<std::string> command{PROMPTHOST_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return {};
  }
  const pid_t pid = Spawn(command, output[1], environment != nullptr ? environment : environ);
  ::close(output[1]);
  return CollectHost(output[0], pid);
}

// Acts on the next PromptHost window from a script running beside the test; Finish waits for it and
// reports whether a window appeared.
class KeyPresser {
 public:
  explicit KeyPresser(const std::vector<std::string>& actions) {
    std::vector<std::string> command{"/bin/sh", PRESS_KEYS_SCRIPT};
    command.insert(command.end(), actions.begin(), actions.end());
    m_pid = Spawn(command, -1, environ, /*ownGroup=*/true);
  }
  ~KeyPresser() {
    if (m_pid > 0) {
      ::kill(-m_pid, SIGTERM);
      WaitForExit(m_pid);
    }
  }
  KeyPresser(const KeyPresser&) = delete;
  KeyPresser& operator=(const KeyPresser&) = delete;

  bool Finish() {
    const int status = m_pid > 0 ? WaitForExit(m_pid) : -1;
    m_pid = -1;
    return status == 0;
  }

 private:
  pid_t m_pid = -1;
};

}  // namespace HostTest
