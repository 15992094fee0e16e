// Stands in for PromptHost. Everything it does is set up in the folder named by FAKE_HOST_DIR:
//   answer  printed to standard output (absent: nothing is printed)
//   status  the exit status (absent: 0)
//   mode    "answer" (default); "stdin": first reads standard input, recorded in "stdin", until it holds
//           "ReinsertCard close" or ends; "grandchild": leaves a process behind that keeps standard output
//           open for a while; "signal": ends by SIGTERM after answering; "hang": answers, records
//           "waiting", then waits until it is killed; "closed-output": closes standard output without
//           answering, then runs on for a second
// It records its arguments in "args" (each followed by a NUL) as PromptHost reads them, values passed by
// reference already resolved, its command line as it came in "cmdline" (the same form), any problem
// resolving them in "resolve", its open descriptors in "fds" (as inherited) and "fds.resolved" (after
// resolving), what its descriptors 0, 1 and 2 are in "std" (one line each), and the state of SIGPIPE and of
// its signal mask in "signals".
// For a client that opens several windows, "answer.<window>", "status.<window>" and "mode.<window>" (the
// window named after "-window") take precedence over the plain names.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs-common/ArgumentReference.h"

namespace {

std::string g_dir;

std::string PathOf(const char* name) { return g_dir + "/" + name; }

bool ReadFile(const char* name, std::string& out) {
  std::ifstream file(PathOf(name), std::ios::binary);
  if (!file) {
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// The setting for the window being shown, else the plain one.
bool ReadSetting(const std::string& window, const char* name, std::string& out) {
  return ReadFile((std::string(name) + "." + window).c_str(), out) || ReadFile(name, out);
}

void WriteFile(const char* name, const std::string& bytes) { std::ofstream(PathOf(name), std::ios::binary) << bytes; }

// Listed before anything else is opened, so that only inherited descriptors appear.
std::string OpenDescriptors() {
  std::string list;
  for (int fd = 0; fd < 1024; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) {
      list += std::to_string(fd) + " ";
    }
  }
  return list;
}

std::string StandardDescriptors() {
  std::string lines;
  for (int fd = 0; fd <= 2; ++fd) {
    char target[256] = {};
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    lines += (length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string("closed")) + "\n";
  }
  return lines;
}

std::string SignalState() {
  struct sigaction action {};
  ::sigaction(SIGPIPE, nullptr, &action);
  sigset_t mask;
  ::sigprocmask(SIG_BLOCK, nullptr, &mask);
  bool anyBlocked = false;
  for (int sig = 1; sig < NSIG; ++sig) {
    anyBlocked = anyBlocked || sigismember(&mask, sig) == 1;
  }
  return std::string(action.sa_handler == SIG_DFL ? "SIGPIPE default" : "SIGPIPE not default") +
         (anyBlocked ? ", mask not empty" : ", mask empty");
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) {
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

void ReadCommands() {
  std::string received;
  char buffer[256];
  while (received.find("ReinsertCard close") == std::string::npos) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
      break;
    }
    received.append(buffer, static_cast<std::size_t>(count));
    WriteFile("stdin", received);
  }
}

}  // namespace

std::string Joined(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) {
    joined += argument;
    joined += '\0';
  }
  return joined;
}

int main(int argc, char** argv) {
  const std::string descriptors = OpenDescriptors();
  const std::string standard = StandardDescriptors();
  const char* dir = std::getenv("FAKE_HOST_DIR");
  if (dir == nullptr) {
    return 99;
  }
  g_dir = dir;
  WriteFile("fds", descriptors);
  WriteFile("std", standard);
  WriteFile("signals", SignalState());
  std::vector<std::string> arguments(argv + 1, argv + argc);
  WriteFile("cmdline", Joined(arguments));
  std::string problems;
  for (const std::string& problem : OrvDialogs::ArgumentReference::ResolveAll(arguments)) {
    problems += problem + "\n";
  }
  WriteFile("resolve", problems);
  WriteFile("fds.resolved", OpenDescriptors());
  std::string window;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i - 1] == "-window") {
      window = arguments[i];
    }
  }
  WriteFile("args", Joined(arguments));

  std::string mode = "answer";
  std::string answer;
  std::string status = "0";
  ReadSetting(window, "mode", mode);
  const bool hasAnswer = ReadSetting(window, "answer", answer);
  ReadSetting(window, "status", status);

  if (mode == "stdin") {
    ReadCommands();
  }
  if (mode == "grandchild" && ::fork() == 0) {
    // Only standard output stays open: the test runner waits for whoever holds the test's standard error.
    ::close(STDIN_FILENO);
    ::close(STDERR_FILENO);
    ::sleep(3);
    _exit(0);
  }
  if (mode == "closed-output") {
    ::close(STDOUT_FILENO);
    ::sleep(1);
  }
  if (hasAnswer) {
    WriteAll(STDOUT_FILENO, answer);
  }
  if (mode == "hang") {
    WriteFile("waiting", "");
    for (;;) {
      ::pause();
    }
  }
  if (mode == "signal") {
    ::raise(SIGTERM);
  }
  return std::atoi(status.c_str());
}
