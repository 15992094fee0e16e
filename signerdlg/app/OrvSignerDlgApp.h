// The toolkit's application object of the dialog server. The entry routine pumps the event loop itself,
// so the application never runs a main loop of its own; it only records when it is asked to end one.
#pragma once

#include <wx/app.h>
#include <wx/intl.h>

#include "signerdlg/app/ModalRuns.h"

class OrvSignerDlgApp : public wxApp {
 public:
  ~OrvSignerDlgApp() override;

  // Registers the PNG handler and the user's locale.
  bool OnInit() override;
  // Records the request for the entry routine's loop and wakes it. Deleting the last window does not
  // count: the toolkit asks that only once a main loop of its own has run, and none ever does here.
  void ExitMainLoop() override;

  bool IsExitRequested() const { return m_exitRequested; }
  OrvSignerDlg::ModalRuns& GetModalRuns() { return m_modalRuns; }

 private:
  wxLocale m_locale;
  bool m_exitRequested = false;
  OrvSignerDlg::ModalRuns m_modalRuns;
};

wxDECLARE_APP(OrvSignerDlgApp);
