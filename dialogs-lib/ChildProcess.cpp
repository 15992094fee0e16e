#include "dialogs-lib/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "dialogs-lib/LongArguments.h"

extern char** environ;

namespace OrvDialogs {
namespace {

// How often a child that keeps its output open is checked for having ended, and how long a child that
// must be ended gets after SIGTERM before SIGKILL.
constexpr int kPollIntervalMs = 100;
constexpr int kTerminateGraceMs = 2000;
constexpr int kTerminateStepMs = 10;
// The kernel's limit on one argument (MAX_ARG_STRLEN).
constexpr const char* kArgumentLimitText = "131072";
// Status of a child reaped by someone else; above every status a dialog defines.
constexpr int kStatusLost = 128;

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Pipe ends are kept above the standard descriptors so that mapping them onto 0 and 1 in the child can
// never overwrite one another.
UniqueFd AboveStandardDescriptors(UniqueFd fd) {
  if (fd.get() > STDERR_FILENO) {
    return fd;
  }
  const int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (moved < 0) {
    ThrowErrno(errno, "cannot move a pipe descriptor");
  }
  return UniqueFd(moved);
}

struct Pipe {
  UniqueFd read;
  UniqueFd write;
};

Pipe MakePipe() {
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
    ThrowErrno(errno, "cannot create a pipe");
  }
  UniqueFd readEnd(fds[0]);
  UniqueFd writeEnd(fds[1]);
  return Pipe{AboveStandardDescriptors(std::move(readEnd)), AboveStandardDescriptors(std::move(writeEnd))};
}

void CheckSpawnCall(int result, const char* what) {
  if (result != 0) {
    ThrowErrno(result, what);
  }
}

class SpawnFileActions {
 public:
  SpawnFileActions() { CheckSpawnCall(posix_spawn_file_actions_init(&m_actions), "posix_spawn_file_actions_init"); }
  ~SpawnFileActions() { posix_spawn_file_actions_destroy(&m_actions); }
  SpawnFileActions(const SpawnFileActions&) = delete;
  SpawnFileActions& operator=(const SpawnFileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &m_actions; }

 private:
  posix_spawn_file_actions_t m_actions{};
};

class SpawnAttributes {
 public:
  SpawnAttributes() { CheckSpawnCall(posix_spawnattr_init(&m_attributes), "posix_spawnattr_init"); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &m_attributes; }

 private:
  posix_spawnattr_t m_attributes{};
};

std::string SpawnFailureText(int error, const std::string& program) {
  std::string text = "cannot start '" + program + "': " + std::strerror(error);
  if (error == E2BIG) {
    text += std::string(" (one argument may hold at most ") + kArgumentLimitText + " bytes)";
  }
  return text;
}

int StatusOfWait(int waitStatus) {
  if (WIFEXITED(waitStatus)) {
    return WEXITSTATUS(waitStatus);
  }
  return 128 + (WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0);
}

void SleepMilliseconds(int milliseconds) {
  timespec pause{0, static_cast<long>(milliseconds) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// Blocks SIGPIPE in the calling thread for its lifetime; a SIGPIPE raised meanwhile by our own write is
// consumed before the old mask returns, so neither the process nor another thread sees it.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&m_pipe);
    sigaddset(&m_pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    m_wasPending = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeBlock() {
    if (m_raised && !m_wasPending) {
      const timespec noWait{0, 0};
      while (sigtimedwait(&m_pipe, nullptr, &noWait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;
  void NoteRaised() { m_raised = true; }

 private:
  sigset_t m_pipe{};
  sigset_t m_previous{};
  bool m_wasPending = false;
  bool m_raised = false;
};

}  // namespace

ChildProcess::~ChildProcess() {
  m_input.Reset();
  m_output.Reset();
  if (m_pid > 0 && !m_status) {
    EndRunningChild();
  }
}

void ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
  if (m_pid > 0) {
    throw std::logic_error("a child process was already started");
  }
  Pipe input = MakePipe();
  Pipe output = MakePipe();
  const LongArguments passed(arguments);

  SpawnFileActions actions;
  CheckSpawnCall(posix_spawn_file_actions_adddup2(actions.get(), input.read.get(), STDIN_FILENO),
                 "posix_spawn_file_actions_adddup2");
  CheckSpawnCall(posix_spawn_file_actions_adddup2(actions.get(), output.write.get(), STDOUT_FILENO),
                 "posix_spawn_file_actions_adddup2");
  passed.AddFileActions(actions.get());
  CheckSpawnCall(posix_spawn_file_actions_addclosefrom_np(actions.get(), passed.FirstUnusedDescriptor()),
                 "posix_spawn_file_actions_addclosefrom_np");

  SpawnAttributes attributes;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigset_t emptyMask;
  sigemptyset(&emptyMask);
  CheckSpawnCall(posix_spawnattr_setsigdefault(attributes.get(), &defaults), "posix_spawnattr_setsigdefault");
  CheckSpawnCall(posix_spawnattr_setsigmask(attributes.get(), &emptyMask), "posix_spawnattr_setsigmask");
  CheckSpawnCall(posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK),
                 "posix_spawnattr_setflags");

  std::vector<char*> argv;
  argv.reserve(passed.Arguments().size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : passed.Arguments()) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawn reports every failure, a failed exec included, in its result and not in errno.
  const int result = posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
  if (result != 0) {
    throw std::system_error(result, std::generic_category(), SpawnFailureText(result, program));
  }
  m_pid = pid;
  m_input = std::move(input.write);
  m_output = std::move(output.read);
}

bool ChildProcess::WriteInput(std::string_view bytes) {
  if (!m_input.valid()) {
    return false;
  }
  SigpipeBlock block;
  while (!bytes.empty()) {
    const ssize_t written = ::write(m_input.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EPIPE) {
        block.NoteRaised();
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void ChildProcess::CloseInput() { m_input.Reset(); }

int ChildProcess::Wait(std::string& output) {
  if (m_pid <= 0) {
    throw std::logic_error("no host process was started");
  }
  std::array<char, 65536> buffer{};
  bool ended = false;
  while (m_output.valid()) {
    pollfd readable{m_output.get(), POLLIN, 0};
    const int ready = ::poll(&readable, 1, kPollIntervalMs);
    if (ready < 0 && errno != EINTR) {
      break;
    }
    if (ready == 0) {
      // The child may have ended while a process it started keeps the pipe open: take what is buffered.
      if (ended) {
        break;
      }
      ended = TryReap();
      if (ended) {
        ::fcntl(m_output.get(), F_SETFL, O_NONBLOCK);
      }
      continue;
    }
    if (ready < 0) {
      continue;
    }
    const ssize_t count = ::read(m_output.get(), buffer.data(), buffer.size());
    if (count > 0) {
      output.append(buffer.data(), static_cast<std::size_t>(count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      break;
    } else if (errno == EAGAIN && ended) {
      break;
    }
  }
  m_output.Reset();
  Reap();
  m_input.Reset();
  return *m_status;
}

bool ChildProcess::TryReap() {
  if (m_status) {
    return true;
  }
  int waitStatus = 0;
  pid_t result = -1;
  do {
    result = ::waitpid(m_pid, &waitStatus, WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == m_pid) {
    m_status = StatusOfWait(waitStatus);
    return true;
  }
  if (result < 0 && errno == ECHILD) {
    // Reaped elsewhere (the caller ignores SIGCHLD): it has ended, its status is lost.
    m_status = kStatusLost;
    return true;
  }
  return false;
}

void ChildProcess::Reap() {
  if (m_status) {
    return;
  }
  int waitStatus = 0;
  pid_t result = -1;
  do {
    result = ::waitpid(m_pid, &waitStatus, 0);
  } while (result < 0 && errno == EINTR);
  m_status = result == m_pid ? StatusOfWait(waitStatus) : kStatusLost;
}

void ChildProcess::EndRunningChild() {
  if (TryReap()) {
    return;
  }
  ::kill(m_pid, SIGTERM);
  for (int waited = 0; waited < kTerminateGraceMs; waited += kTerminateStepMs) {
    if (TryReap()) {
      return;
    }
    SleepMilliseconds(kTerminateStepMs);
  }
  ::kill(m_pid, SIGKILL);
  Reap();
}

}  // namespace OrvDialogs
