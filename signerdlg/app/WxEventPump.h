// The toolkit's event loop as the main loop's pump. A wake-up is a byte on a pipe that the toolkit
// watches in every event loop, the modal ones included: unlike its idle wake-up, which the toolkit drops
// whenever something asks whether events are pending, it cannot get lost. On GTK the loop's own result
// cannot tell an exit request apart (no toolkit main loop runs): the application's record decides.
#pragma once

#include <atomic>
#include <memory>

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include "signerdlg/app/MainLoop.h"
#include "signerdlg/app/OrvSignerDlgApp.h"

namespace OrvSignerDlg {

class WxEventPump : public EventPump, private wxEventLoopSourceHandler {
 public:
  // Throws std::system_error when the wake-up pipe cannot be made.
  WxEventPump(wxEventLoopBase& loop, OrvSignerDlgApp& app);
  // Before the toolkit is cleaned up.
  ~WxEventPump() override;
  WxEventPump(const WxEventPump&) = delete;
  WxEventPump& operator=(const WxEventPump&) = delete;

  int Dispatch() override;
  void WakeUp() override;
  void EndModalRuns() override;

 private:
  // On the main thread, in whichever event loop runs.
  void OnReadWaiting() override;
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

  wxEventLoopBase& m_loop;
  OrvSignerDlgApp& m_app;
  int m_wakeReadFd = -1;
  int m_wakeWriteFd = -1;
  std::unique_ptr<wxEventLoopSource> m_wakeSource;
  std::atomic<bool> m_endModalRuns{false};
};

}  // namespace OrvSignerDlg
