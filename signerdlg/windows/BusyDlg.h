// The waiting window: a title, a message text and a busy indicator; the user cannot close it.
#pragma once

#include "controls/OrvBusyIndicator.h"
#include "signerdlg/windows/Dialog.h"

namespace OrvSignerDlg {

class BusyDlg : public Dialog, public OrvSignerDlgComm::Server::Impl::BusyDialog {
 public:
  BusyDlg();
  ~BusyDlg() override;

  // Nothing in this window ends a modal run, so one would block its caller for ever: throws
  // std::logic_error instead of starting it.
  void ShowModal() override;

  wxExtensions::OrvBusyIndicator* GetIndicator() const { return m_indicator; }

 private:
  wxExtensions::OrvBusyIndicator* m_indicator;
};

}  // namespace OrvSignerDlg
