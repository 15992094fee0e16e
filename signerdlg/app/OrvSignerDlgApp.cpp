#include "signerdlg/app/OrvSignerDlgApp.h"

// The entry routine is our own; the factory is only the toolkit's fallback for an application object.
wxIMPLEMENT_APP_NO_MAIN(OrvSignerDlgApp);

OrvSignerDlgApp::~OrvSignerDlgApp() = default;

bool OrvSignerDlgApp::OnInit() {
  const bool result = wxApp::OnInit();
  m_locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
  return result;
}

// The pump looks at the record each time its wait ends.
void OrvSignerDlgApp::ExitMainLoop() {
  m_exitRequested = true;
  WakeUpIdle();
}
