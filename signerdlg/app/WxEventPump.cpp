#include "signerdlg/app/WxEventPump.h"

namespace OrvSignerDlg {

int WxEventPump::DispatchTimeout(unsigned long milliseconds) {
  const int result = m_loop.DispatchTimeout(milliseconds);
  if (m_app.IsExitRequested()) {
    return 0;
  }
  return result < 0 ? -1 : 1;
}

}  // namespace OrvSignerDlg
