// The toolkit's event loop as the main loop's pump. On GTK the loop's own result cannot tell an exit
// request apart: it reports 0 after every dispatched event, because no toolkit main loop runs. The
// application's record of an exit request decides instead.
#pragma once

#include <wx/evtloop.h>

#include "signerdlg/app/MainLoop.h"
#include "signerdlg/app/OrvSignerDlgApp.h"

namespace OrvSignerDlg {

class WxEventPump : public EventPump {
 public:
  WxEventPump(wxEventLoopBase& loop, OrvSignerDlgApp& app) : m_loop(loop), m_app(app) {}

  int Dispatch() override;
  void WakeUp() override;
  void EndModalRuns() override;

 private:
  wxEventLoopBase& m_loop;
  OrvSignerDlgApp& m_app;
};

}  // namespace OrvSignerDlg
