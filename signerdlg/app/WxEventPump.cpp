#include "signerdlg/app/WxEventPump.h"

namespace OrvSignerDlg {

namespace {
// Only bounds the wait: any event or wake-up ends it first.
constexpr unsigned long kLongestWaitMilliseconds = 60 * 1000;
}  // namespace

int WxEventPump::Dispatch() {
  static_cast<void>(m_loop.DispatchTimeout(kLongestWaitMilliseconds));
  return m_app.IsExitRequested() ? 0 : 1;
}

// The toolkit's idle processing runs on the main thread and ends the wait; asking for it is safe from
// any thread.
void WxEventPump::WakeUp() { m_app.WakeUpIdle(); }

void WxEventPump::EndModalRuns() {
  OrvSignerDlgApp* app = &m_app;
  app->CallAfter([app] { app->GetModalRuns().EndAll(); });
}

}  // namespace OrvSignerDlg
