#include "dialogs-lib/ChildProcess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "dialogs-common/Wipe.h"
#include "dialogs-lib/LongArguments.h"

extern char** environ;

namespace OrvDialogs {
namespace {

// How long a child that must be ended gets after SIGTERM before SIGKILL.
constexpr int kTerminateGraceMs = 2000;
// The kernel's limit on one argument (MAX_ARG_STRLEN).
constexpr const char* kArgumentLimitText = "131072";
constexpr int kWaitPidfd = 3;  // P_PIDFD

// What the keeper tells the library, one record per write (atomic on a pipe).
struct KeeperReport {
  std::int32_t kind;
  std::int32_t value;  // the program's process id, or its status
};
constexpr std::int32_t kProgramStarted = 1;
constexpr std::int32_t kProgramEnded = 2;

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// A descriptor at `lowest` or above, so that placing descriptors in the child can never overwrite it.
UniqueFd AtOrAbove(UniqueFd fd, int lowest) {
  if (fd.get() >= lowest) {
    return fd;
  }
  const int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, lowest);
  if (moved < 0) {
    ThrowErrno(errno, "cannot move a descriptor");
  }
  return UniqueFd(moved);
}

UniqueFd AboveStandardDescriptors(UniqueFd fd) { return AtOrAbove(std::move(fd), STDERR_FILENO + 1); }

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

std::string SpawnFailureText(int error, const std::string& program) {
  std::string text = "cannot start '" + program + "': " + std::strerror(error);
  if (error == E2BIG) {
    text += std::string(" (one argument may hold at most ") + kArgumentLimitText + " bytes)";
  }
  return text;
}

// Appends without letting the string reallocate behind our back: a grown buffer would leave a copy of
// what was read (a password) in freed memory.
void AppendWithoutCopies(std::string& output, std::string_view bytes) {
  if (output.size() + bytes.size() > output.capacity()) {
    std::string grown;
    grown.reserve(std::max(output.capacity() * 2, output.size() + bytes.size()));
    grown.append(output);
    WipeText(output);
    output.swap(grown);
  }
  output.append(bytes);
}

// The keeper's stack and the program's before its exec; either needs far less.
constexpr std::size_t kChildStackSize = 64 * 1024;

// Everything the keeper and the program need, prepared before the keeper is made: from then on until the
// program's exec only system calls are made.
struct LaunchPlan {
  const char* program;
  char* const* argv;
  char* const* envp;
  int input;
  int output;
  int devNull;
  const int* files;
  int fileCount;
  int firstUnused;
  int execError;  // at or above firstUnused: it must survive the placing of the files
  int reports;
  int goAhead;
  void* programStack;  // its top
};

// Code that runs in the keeper and in the program before its exec. Both share the caller's memory, so
// nothing there may call into the C library or a sanitizer's runtime, nor touch the thread-local area:
// the keeper runs on with that of the thread that started it, which may have ended meanwhile.
#define ORV_CHILD_CODE __attribute__((no_sanitize("address", "thread", "undefined"), no_stack_protector))

// The kernel's struct sigaction on x86-64 and arm64.
struct KernelSigaction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  unsigned long mask;
};

// A system call that leaves errno alone; a failure comes back as the negated error number.
ORV_CHILD_CODE long RawSys(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
#if defined(__x86_64__)
  register long r10 asm("r10") = d;
  register long r8 asm("r8") = e;
  long result = 0;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
               : "rcx", "r11", "memory");
  return result;
#elif defined(__aarch64__)
  register long x8 asm("x8") = number;
  register long x0 asm("x0") = a;
  register long x1 asm("x1") = b;
  register long x2 asm("x2") = c;
  register long x3 asm("x3") = d;
  register long x4 asm("x4") = e;
  asm volatile("svc 0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3), "r"(x4) : "memory", "cc");
  return x0;
#else
#error "the keeper's system calls are written for x86-64 and arm64"
#endif
}

// clone(2) with `flags` and the pidfd (CLONE_PIDFD) or nothing at `parentTid`: the new process starts on
// `stackTop` and runs `run(argument)`, which never returns. Written out rather than glibc's clone, which
// sets errno and which a sanitizer's runtime intercepts as a fork. The process id, or the negated error.
ORV_CHILD_CODE long CloneOnStack(unsigned long flags, void* stackTop, int* parentTid, int (*run)(void*),
                                 void* argument) {
  auto** top = reinterpret_cast<void**>(reinterpret_cast<std::uintptr_t>(stackTop) & ~std::uintptr_t{15});
  top -= 2;
  top[0] = reinterpret_cast<void*>(run);
  top[1] = argument;
#if defined(__x86_64__)
  // clone(flags, stack, parent_tid, child_tid, tls)
  register long r10 asm("r10") = 0;
  register long r8 asm("r8") = 0;
  long result = 0;
  asm volatile(
      "syscall\n\t"
      "test %%rax, %%rax\n\t"
      "jnz 1f\n\t"
      "xor %%ebp, %%ebp\n\t"
      "pop %%rax\n\t"
      "pop %%rdi\n\t"
      "call *%%rax\n\t"
      "ud2\n"
      "1:"
      : "=a"(result)
      : "a"(SYS_clone), "D"(flags), "S"(top), "d"(parentTid), "r"(r10), "r"(r8)
      : "rcx", "r11", "memory");
  return result;
#elif defined(__aarch64__)
  // clone(flags, stack, parent_tid, tls, child_tid)
  register long x8 asm("x8") = SYS_clone;
  register long x0 asm("x0") = static_cast<long>(flags);
  register long x1 asm("x1") = reinterpret_cast<long>(top);
  register long x2 asm("x2") = reinterpret_cast<long>(parentTid);
  register long x3 asm("x3") = 0;
  register long x4 asm("x4") = 0;
  asm volatile(
      "svc 0\n\t"
      "cbnz x0, 1f\n\t"
      "mov x29, xzr\n\t"
      "ldp x1, x0, [sp], #16\n\t"
      "blr x1\n\t"
      "brk #0\n"
      "1:"
      : "+r"(x0)
      : "r"(x8), "r"(x1), "r"(x2), "r"(x3), "r"(x4)
      : "x30", "memory", "cc");
  return x0;
#endif
}

ORV_CHILD_CODE void SetSignalMask(unsigned long mask) {
  RawSys(SYS_rt_sigprocmask, SIG_SETMASK, reinterpret_cast<long>(&mask), 0, sizeof mask);
}

ORV_CHILD_CODE void SetDefaultAction(int signal) {
  KernelSigaction action{};
  action.handler = SIG_DFL;
  RawSys(SYS_rt_sigaction, signal, reinterpret_cast<long>(&action), 0, sizeof action.mask);
}

ORV_CHILD_CODE void WriteRaw(int fd, const void* data, std::size_t size) {
  while (RawSys(SYS_write, fd, reinterpret_cast<long>(data), static_cast<long>(size)) == -EINTR) {
  }
}

[[noreturn]] ORV_CHILD_CODE void ExitRaw(int status) {
  for (;;) {
    RawSys(SYS_exit_group, status);
  }
}

ORV_CHILD_CODE void CloseFromTo(int first, unsigned last) {
  if (first >= 0 && static_cast<unsigned>(first) <= last) {
    RawSys(SYS_close_range, first, last, 0);
  }
}

// Waits for `pid` to end; `flags` WNOWAIT leaves it unreaped. The status as the library reports it.
ORV_CHILD_CODE int WaitRaw(long pid, int flags) {
  siginfo_t info;  // not zeroed as a whole: that could become a call into the C library
  info.si_code = 0;
  info.si_status = 0;
  while (RawSys(SYS_waitid, P_PID, pid, reinterpret_cast<long>(&info), WEXITED | __WALL | flags, 0) == -EINTR) {
  }
  return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

// In the program's process, from its start to the exec, while its keeper waits.
[[noreturn]] ORV_CHILD_CODE int RunProgram(void* planAddress) {
  const LaunchPlan& plan = *static_cast<const LaunchPlan*>(planAddress);
  RawSys(SYS_dup3, plan.input, STDIN_FILENO, 0);
  RawSys(SYS_dup3, plan.output, STDOUT_FILENO, 0);
  // A caller without standard error must not give the program a descriptor 2 that it opens later for
  // something else (the display connection), where it would write its warnings.
  if (RawSys(SYS_fcntl, STDERR_FILENO, F_GETFD) < 0) {
    RawSys(SYS_dup3, plan.devNull, STDERR_FILENO, 0);
  }
  for (int i = 0; i < plan.fileCount; ++i) {
    RawSys(SYS_dup3, plan.files[i], STDERR_FILENO + 1 + i, 0);
  }
  RawSys(SYS_close_range, plan.firstUnused, ~0U, CLOSE_RANGE_CLOEXEC);
  // The program must not outlive its keeper unseen.
  RawSys(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL);
  for (int signal = 1; signal < 65; ++signal) {
    KernelSigaction current{};
    if (signal == SIGKILL || signal == SIGSTOP ||
        RawSys(SYS_rt_sigaction, signal, 0, reinterpret_cast<long>(&current), sizeof current.mask) != 0) {
      continue;
    }
    if (current.handler != SIG_IGN || signal == SIGPIPE || signal == SIGCHLD) {
      SetDefaultAction(signal);
    }
  }
  SetSignalMask(0);
  const long result = RawSys(SYS_execve, reinterpret_cast<long>(plan.program), reinterpret_cast<long>(plan.argv),
                             reinterpret_cast<long>(plan.envp));
  const int error = static_cast<int>(-result);
  WriteRaw(plan.execError, &error, sizeof error);
  ExitRaw(127);
}

// In the keeper: starts the program, reports its process id and, once it has ended, its status. It never
// executes anything, so it keeps the exit signal 0 it was made with. The program shares the memory too
// until its exec, as after vfork; the library waits for that exec, which keeps the plan valid until then.
[[noreturn]] ORV_CHILD_CODE int RunKeeper(void* planAddress) {
  SetSignalMask(~0UL);
  SetDefaultAction(SIGCHLD);  // an ignored SIGCHLD would reap the program before the keeper sees its status
  const LaunchPlan& plan = *static_cast<const LaunchPlan*>(planAddress);
  const int reports = plan.reports;
  const int goAhead = plan.goAhead;
  const long program = CloneOnStack(CLONE_VM | CLONE_VFORK | SIGCHLD, plan.programStack, nullptr, &RunProgram,
                                    planAddress);
  if (program < 0) {
    const int error = static_cast<int>(-program);
    WriteRaw(plan.execError, &error, sizeof error);
    ExitRaw(1);
  }
  const KeeperReport started{kProgramStarted, static_cast<std::int32_t>(program)};
  WriteRaw(reports, &started, sizeof started);
  // Only the report pipe and the go-ahead stay open: a copy of the program's input held here would keep
  // it from ever seeing the end of its input. From here on the plan may be gone.
  const int low = reports < goAhead ? reports : goAhead;
  const int high = reports < goAhead ? goAhead : reports;
  CloseFromTo(0, static_cast<unsigned>(low - 1));
  CloseFromTo(low + 1, static_cast<unsigned>(high - 1));
  CloseFromTo(high + 1, ~0U);

  const KeeperReport ended{kProgramEnded, WaitRaw(program, WNOWAIT)};
  WriteRaw(reports, &ended, sizeof ended);
  // The program stays unreaped until the library holds its pidfd, so its number cannot be reused before.
  char byte = 0;
  while (RawSys(SYS_read, goAhead, reinterpret_cast<long>(&byte), 1) == -EINTR) {
  }
  WaitRaw(program, 0);
  ExitRaw(0);
}

// A process that reports to no one (exit signal 0, so that only a wait through its pidfd with __WALL sees
// it), on `stackTop` in our memory. No signal may reach it before it has blocked them all: a handler of
// the caller's would run there. Returns its process id, or -1 with errno set.
long StartKeeper(const LaunchPlan& plan, void* stackTop, int& pidfd) {
  sigset_t all;
  sigfillset(&all);
  sigset_t previous;
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const long pid =
      CloneOnStack(CLONE_VM | CLONE_PIDFD, stackTop, &pidfd, &RunKeeper, const_cast<LaunchPlan*>(&plan));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (pid < 0) {
    errno = static_cast<int>(-pid);
    return -1;
  }
  return pid;
}

// Reads up to `size` bytes, fewer only at the end of the input.
std::size_t ReadFully(int fd, void* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::read(fd, static_cast<char*>(data) + done, size - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  return done;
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
  if (m_started) {
    End();
  }
}

void ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
  if (m_started) {
    throw std::logic_error("a child process was already started");
  }
  Pipe input = MakePipe();
  Pipe output = MakePipe();
  const LongArguments passed(arguments);
  const int firstUnused = passed.FirstUnusedDescriptor();
  UniqueFd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (!devNull.valid()) {
    ThrowErrno(errno, "cannot open /dev/null");
  }
  devNull = AboveStandardDescriptors(std::move(devNull));
  Pipe execError = MakePipe();
  execError.write = AtOrAbove(std::move(execError.write), firstUnused);
  Pipe reports = MakePipe();
  Pipe goAhead = MakePipe();

  std::vector<char*> argv;
  argv.reserve(passed.Arguments().size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : passed.Arguments()) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  void* stacks = ::mmap(nullptr, 2 * kChildStackSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (stacks == MAP_FAILED) {
    ThrowErrno(errno, "cannot make a stack for a process");
  }
  char* const stackBase = static_cast<char*>(stacks);
  std::vector<int> files;
  for (const UniqueFd& file : passed.Files()) {
    files.push_back(file.get());
  }
  const LaunchPlan plan{program.c_str(),     argv.data(),        environ,
                        input.read.get(),    output.write.get(), devNull.get(),
                        files.data(),        static_cast<int>(files.size()),
                        firstUnused,         execError.write.get(),
                        reports.write.get(), goAhead.read.get(), stackBase + 2 * kChildStackSize};

  int keeperPidfd = -1;
  if (StartKeeper(plan, stackBase + kChildStackSize, keeperPidfd) < 0) {
    const int error = errno;
    ::munmap(stacks, 2 * kChildStackSize);
    ThrowErrno(error, "cannot start a process for '" + program + "'");
  }
  m_keeper.Reset(keeperPidfd);
  m_stacks = stacks;
  m_started = true;
  m_input = std::move(input.write);
  m_output = std::move(output.read);
  m_reports = std::move(reports.read);
  execError.write.Reset();
  reports.write.Reset();
  goAhead.read.Reset();

  // The end of this pipe without a word means the exec succeeded.
  int error = 0;
  const bool failed = ReadFully(execError.read.get(), &error, sizeof error) == sizeof error;
  KeeperReport started{};
  if (ReadFully(m_reports.get(), &started, sizeof started) == sizeof started && started.kind == kProgramStarted) {
    m_program.Reset(static_cast<int>(::syscall(SYS_pidfd_open, started.value, 0)));
  } else {
    // A keeper that ended before its report (killed) may have left the program before its exec, still
    // running on our memory: its stacks stay mapped for good.
    m_stacks = nullptr;
  }
  goAhead.write.Reset();
  if (failed) {
    m_input.Reset();
    std::string ignored;
    Wait(ignored);
    throw std::system_error(error, std::generic_category(), SpawnFailureText(error, program));
  }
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

std::optional<int> ChildProcess::Wait(std::string& output) {
  if (!m_started) {
    throw std::logic_error("no host process was started");
  }
  Collect(output, std::nullopt);
  return m_status;
}

bool ChildProcess::WaitFor(std::string& output, std::chrono::milliseconds limit) {
  if (!m_started) {
    throw std::logic_error("no host process was started");
  }
  return Collect(output, std::chrono::steady_clock::now() + limit);
}

bool ChildProcess::Collect(std::string& output, std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::array<char, 65536> buffer{};
  while (!m_ended) {
    int timeoutMs = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        ::explicit_bzero(buffer.data(), buffer.size());
        return false;
      }
      timeoutMs = static_cast<int>(left.count());
    }
    std::array<pollfd, 2> watched{pollfd{m_output.valid() ? m_output.get() : -1, POLLIN, 0},
                                  pollfd{m_reports.get(), POLLIN, 0}};
    if (::poll(watched.data(), watched.size(), timeoutMs) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (watched[0].revents != 0) {
      const ssize_t count = ::read(m_output.get(), buffer.data(), buffer.size());
      if (count > 0) {
        AppendWithoutCopies(output, std::string_view(buffer.data(), static_cast<std::size_t>(count)));
      } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        m_output.Reset();
      }
    }
    if (watched[1].revents != 0) {
      TakeReport();
    }
  }
  // The program has ended, though a process it started may still hold its output open: take what is there.
  if (m_output.valid()) {
    ::fcntl(m_output.get(), F_SETFL, O_NONBLOCK);
    for (ssize_t count; (count = ::read(m_output.get(), buffer.data(), buffer.size())) != 0;) {
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count < 0) {
        break;
      }
      AppendWithoutCopies(output, std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
  }
  ::explicit_bzero(buffer.data(), buffer.size());
  m_output.Reset();
  m_input.Reset();
  ReapKeeper();
  return true;
}

void ChildProcess::TakeReport() {
  KeeperReport report{};
  if (ReadFully(m_reports.get(), &report, sizeof report) != sizeof report) {
    m_ended = true;  // the keeper is gone without a word: the status is lost
    return;
  }
  if (report.kind == kProgramEnded) {
    m_status = report.value;
    m_ended = true;
  }
}

bool ChildProcess::AwaitEnd(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!m_ended) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (timeoutMs >= 0 && left.count() <= 0) {
      return false;
    }
    pollfd readable{m_reports.get(), POLLIN, 0};
    const int ready = ::poll(&readable, 1, timeoutMs < 0 ? -1 : static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) {
      m_ended = true;
    } else if (ready > 0) {
      TakeReport();
    }
  }
  return true;
}

void ChildProcess::Signal(int signal) {
  if (m_program.valid() && ::syscall(SYS_pidfd_send_signal, m_program.get(), signal, 0, 0) == 0) {
    return;
  }
  // Without a handle on the program, its keeper goes, and the program with it.
  if (m_keeper.valid()) {
    ::syscall(SYS_pidfd_send_signal, m_keeper.get(), SIGKILL, 0, 0);
  }
}

void ChildProcess::End() {
  if (!m_started) {
    return;
  }
  m_input.Reset();
  m_output.Reset();
  if (!m_ended) {
    Signal(SIGTERM);
    if (!AwaitEnd(kTerminateGraceMs)) {
      Signal(SIGKILL);
      AwaitEnd(-1);
    }
  }
  ReapKeeper();
}

void ChildProcess::ReapKeeper() {
  m_program.Reset();
  if (!m_keeper.valid()) {
    return;
  }
  siginfo_t info{};
  while (::syscall(SYS_waitid, kWaitPidfd, m_keeper.get(), reinterpret_cast<long>(&info), WEXITED | __WALL, 0) < 0 &&
         errno == EINTR) {
  }
  m_keeper.Reset();
  m_reports.Reset();
  if (m_stacks != nullptr) {
    ::munmap(m_stacks, 2 * kChildStackSize);
    m_stacks = nullptr;
  }
}

}  // namespace OrvDialogs
