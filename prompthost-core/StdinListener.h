// Watches a descriptor (standard input) on a thread of its own and hands every read to a handler: the
// bytes of one read, or nothing once the input has ended (then the thread stops). The handler runs on the
// listener's thread; a window program forwards it to its main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace PromptHost {

class StdinListener {
 public:
  using Handler = std::function<void(std::optional<std::string>)>;

  // Starts listening at once. Throws std::system_error when the thread or its stop signal cannot be made.
  StdinListener(int fd, Handler handler);
  // Stops listening and waits for the thread; the handler is not called afterwards.
  ~StdinListener();
  StdinListener(const StdinListener&) = delete;
  StdinListener& operator=(const StdinListener&) = delete;

 private:
  void Listen();

  int m_fd;
  Handler m_handler;
  int m_stopRead = -1;
  int m_stopWrite = -1;
  std::thread m_thread;
};

}  // namespace PromptHost
