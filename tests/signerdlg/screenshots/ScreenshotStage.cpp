// Puts the dialog windows on the screen one after another so that a script can photograph them.
// Protocol on the standard streams: before each pose it prints the pose's name on a line, then waits
// for any line on its standard input; it exits after the last pose or when its input ends.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

#include "WxTestSupport.h"
#include "signerdlg/windows/BusyDlg.h"
#include "signerdlg/windows/MultistepProgressDlg.h"

namespace {

// Announces the pose and keeps the windows alive until the photographer answers.
bool Pose(const char* name) {
  OrvTest::RunEventsFor(std::chrono::milliseconds(400));
  std::cout << name << std::endl;
  std::string line;
  return static_cast<bool>(std::getline(std::cin, line));
}

void Stage() {
  {
    OrvSignerDlg::BusyDlg busy;
    busy.SetTitle("Podepisování");
    busy.SetText("Probíhá komunikace s čipovou kartou. Nevytahujte ji prosím ze čtečky.");
    busy.Show();
    if (!Pose("busy")) return;
  }
  OrvSignerDlg::MultistepProgressDlg progress({"Načtení certifikátu", "Výpočet otisku dokumentu", "Podpis čipovou kartou"});
  progress.SetTitle("Elektronický podpis");
  progress.SetText("Dokument se podepisuje, čekejte prosím.");
  progress.Show();
  progress.Advance();
  progress.Advance();
  Pose("progress");
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "The window toolkit cannot start (is there a display?)\n");
    return 1;
  }
  wxImage::AddHandler(new wxPNGHandler);
  {
    wxEventLoop loop;
    wxEventLoopActivator activator(&loop);
    Stage();
  }
  wxEntryCleanup();
  return 0;
}
