#include "signerdlg/app/WxEventPump.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace OrvSignerDlg {

namespace {
// Only bounds the wait: any event or wake-up ends it first.
constexpr unsigned long kLongestWaitMilliseconds = 60 * 1000;
}  // namespace

WxEventPump::WxEventPump(wxEventLoopBase& loop, OrvSignerDlgApp& app) : m_loop(loop), m_app(app) {
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  m_wakeReadFd = wake[0];
  m_wakeWriteFd = wake[1];
  m_wakeSource.reset(wxEventLoopBase::AddSourceForFD(m_wakeReadFd, this, wxEVENT_SOURCE_INPUT));
  if (!m_wakeSource) {
    ::close(m_wakeReadFd);
    ::close(m_wakeWriteFd);
    throw std::system_error(EINVAL, std::generic_category(), "the event loop does not watch the wake-up pipe");
  }
}

WxEventPump::~WxEventPump() {
  m_wakeSource.reset();
  ::close(m_wakeReadFd);
  ::close(m_wakeWriteFd);
}

int WxEventPump::Dispatch() {
  static_cast<void>(m_loop.DispatchTimeout(kLongestWaitMilliseconds));
  return m_app.IsExitRequested() ? 0 : 1;
}

void WxEventPump::WakeUp() {
  const char byte = 1;
  // Fails only when the pipe is full, and then a wake-up is waiting already.
  [[maybe_unused]] const ssize_t written = ::write(m_wakeWriteFd, &byte, 1);
}

void WxEventPump::EndModalRuns() {
  m_endModalRuns = true;
  WakeUp();
}

void WxEventPump::OnReadWaiting() {
  std::array<char, 256> bytes{};
  while (::read(m_wakeReadFd, bytes.data(), bytes.size()) > 0) {
  }
  if (m_endModalRuns.exchange(false)) {
    m_app.GetModalRuns().EndAll();
  }
}

}  // namespace OrvSignerDlg
