/*
 * Starts the dialog server as a child with pipes on its three standard streams and lets a test
 * talk to it. Output gathers in m_pending, from which Read and ReadMessage take their share and
 * leave the rest for the next call. When output ends too early, the exception also carries the
 * exit status and the standard error. Wait reaps the child once and keeps its status, on which the
 * destructor relies.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "ProtocolTexts.h"

extern char** environ;

namespace signerdlgtest {

namespace {

// Setting the descriptor to -1 makes a second close do nothing, so the destructor may follow
// CloseInput or CloseOutput.
void ClosePipe(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

// The pointers lead into the strings themselves, so `texts` must stay alive and unchanged while
// they are used. The final null ends the list for posix_spawn.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string ProductSchemasDir() { return ORV_PRODUCT_SCHEMAS_DIR; }

std::string FreshLogPath() {
  static std::atomic<int> counter{0};
  // The counter separates logs within a process; the unlink below clears one left by an earlier
  // process with the same id.
  const std::string path = std::string(ORV_TEST_TMP_DIR) + "/signerdlg-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++) + ".log";
  ::unlink(path.c_str());
  return path;
}

std::vector<std::string> ServerArguments(const std::string& logPath) {
  return {"7", ProductSchemasDir(), logPath};
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments,
                             const std::optional<std::vector<std::string>>& environment) {
  // Writing to a server that has ended must fail the test, not kill it.
  ::signal(SIGPIPE, SIG_IGN);
  int input[2], output[2], error[2];
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates lose the close-on-exec flag that pipe2 set, so the child keeps descriptors 0 to
  // 2 while the original pipe ends close at exec.
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, error[1], 2);

  std::vector<std::string> argv = {ORV_SIGNERDLG_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> argvPointers = PointersTo(argv);
  std::vector<std::string> envCopy = environment.value_or(std::vector<std::string>{});
  std::vector<char*> envPointers = PointersTo(envCopy);

  // Without an environment the child inherits this process's; a given but empty list leaves it
  // with no variables.
  const int result = posix_spawn(&m_pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                 environment ? envPointers.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  ::close(error[1]);
  m_input = input[1];
  m_output = output[0];
  m_error = error[0];
  // Read without waiting: a helper process of the toolkit may keep its copy open.
  ::fcntl(m_error, F_SETFL, O_NONBLOCK);
  if (result != 0) {
    throw std::system_error(result, std::generic_category(), "posix_spawn");
  }
}

ServerProcess::~ServerProcess() {
  // Closing the input first gives the server its end of input and a chance to leave by itself;
  // after 5 seconds it is killed and reaped.
  CloseInput();
  try {
    Wait(std::chrono::seconds(5));
  } catch (const std::exception&) {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  ClosePipe(m_output);
  ClosePipe(m_error);
}

void ServerProcess::Write(const std::string& bytes) {
  // A pipe may accept only part of the bytes, so the loop goes on from where the last write
  // stopped.
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(m_input, bytes.data() + written, bytes.size() - written);
    if (n <= 0) throw std::runtime_error("writing to the server failed");
    written += static_cast<std::size_t>(n);
  }
}

void ServerProcess::CloseInput() { ClosePipe(m_input); }

void ServerProcess::CloseOutput() { ClosePipe(m_output); }

// The 20 seconds apply to one wait, not to a whole message. A closed pipe also wakes poll; read
// then returns 0 and the result is false.
bool ServerProcess::ReadMore() {
  pollfd ready{m_output, POLLIN, 0};
  if (::poll(&ready, 1, 20000) != 1) {
    throw std::runtime_error("no output within 20 s; got so far: " + m_pending);
  }
  char chunk[4096];
  const ssize_t n = ::read(m_output, chunk, sizeof chunk);
  if (n <= 0) return false;
  m_pending.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::string ServerProcess::Read(std::size_t count) {
  while (m_pending.size() < count) {
    if (!ReadMore()) throw std::runtime_error("output ended after: " + m_pending + EndedText());
  }
  std::string bytes = m_pending.substr(0, count);
  m_pending.erase(0, count);
  return bytes;
}

nlohmann::json ServerProcess::ReadMessage() {
  nlohmann::json message;
  while (!protocoltest::TakeMessage(m_pending, message)) {
    if (!ReadMore()) throw std::runtime_error("output ended inside a message: " + m_pending + EndedText());
  }
  return message;
}

nlohmann::json ServerProcess::Exchange(const std::string& request) {
  Write(request);
  return ReadMessage();
}

// True at the end of output as well, because poll also reports a hang-up.
bool ServerProcess::OutputWithin(std::chrono::milliseconds wait) {
  if (!m_pending.empty()) return true;
  pollfd ready{m_output, POLLIN, 0};
  return ::poll(&ready, 1, static_cast<int>(wait.count())) == 1;
}

std::string ServerProcess::ReadToEnd() {
  while (ReadMore()) {
  }
  return std::exchange(m_pending, {});
}

namespace {

int Queued(int fd) {
  int queued = 0;
  return fd >= 0 && ::ioctl(fd, FIONREAD, &queued) == 0 ? queued : 0;
}

}  // namespace

// Full up to less than a page: a writer that waits for room leaves no more free.
bool ServerProcess::InputPipeFull() const {
  // With a capacity of 65536 bytes, more than 61440 queued count as full. After CloseInput fcntl
  // fails and the answer is false.
  const int capacity = ::fcntl(m_input, F_GETPIPE_SZ);
  return capacity > 0 && Queued(m_input) > capacity - 4096;
}

// Counts both what was already taken from the pipe and what still waits in it.
std::size_t ServerProcess::UnreadOutput() const {
  return m_pending.size() + static_cast<std::size_t>(Queued(m_output));
}

// True only if all the threads listed are in state S; one in another state is enough for false.
bool ServerProcess::Sleeping() const {
  const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command name in parentheses.
    const auto end = line.rfind(')');
    // In "12 (a) b) S 1" the last parenthesis is the one before " S", so a name that contains one
    // does not mislead; the state is two characters further on.
    if (end == std::string::npos || line.size() < end + 3 || line[end + 2] != 'S') return false;
  }
  return true;
}

int ServerProcess::Wait(std::chrono::milliseconds wait) {
  // waitpid can report a child's end only once, so later calls answer from the stored status.
  if (m_status) return *m_status;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
      // An end by signal becomes 128 plus its number, so SIGKILL, 9, gives 137.
      m_status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
      return *m_status;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the server did not end in time");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string ServerProcess::EndedText() {
  std::string text = "\n(the server ";
  try {
    // Waits before ErrorText reads, so that what a server wrote while ending is included.
    text += "ended with status " + std::to_string(Wait(std::chrono::seconds(5)));
  } catch (const std::exception&) {
    text += "closed its output but did not end";
  }
  return text + "; its standard error: " + ErrorText() + ")";
}

std::string ServerProcess::ErrorText() {
  char chunk[4096];
  ssize_t n = 0;
  // The descriptor does not block, so the loop stops when nothing is waiting, even if another
  // process holds the pipe open. The pipe is then closed, and later calls return the stored text.
  while (m_error >= 0 && (n = ::read(m_error, chunk, sizeof chunk)) > 0) {
    m_errorText.append(chunk, static_cast<std::size_t>(n));
  }
  ClosePipe(m_error);
  return m_errorText;
}

}  // namespace signerdlgtest
