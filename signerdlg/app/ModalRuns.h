// Ends the modal runs of the server's dialogs once the client has gone: the run in progress at once, every
// later one before it starts. Main thread only.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace OrvSignerDlg {

class ModalRuns : public wxModalDialogHook {
 public:
  // Registered from construction to destruction.
  ModalRuns();

  // Each run ends as if cancelled.
  void EndAll();

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  // Requests are not handled inside a modal run, so runs never nest.
  wxDialog* m_running = nullptr;
  bool m_ended = false;
};

}  // namespace OrvSignerDlg
