// Test main for window tests: starts the toolkit once for the whole process (as the dialog server
// does, without a main loop of its own) and keeps one active event loop for the tests to pump.
#include <chrono>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/debug.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // The toolkit's own complaints go to standard error, where the test log keeps them.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  // A busy virtual display now and then refuses a connection: try a few times.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    started = wxEntryStart(wxArgc, wxArgv);
  }
  if (!started) {
    std::fprintf(stderr, "The window toolkit cannot start (is there a display?)\n");
    return 1;
  }
  wxImage::AddHandler(new wxPNGHandler);
  // A failed toolkit assertion fails the running test instead of opening a dialog that waits for ever.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                        const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << function.utf8_str() << ": "
                                          << condition.utf8_str() << " " << message.utf8_str();
  });
  int result = 0;
  {
    wxEventLoop loop;
    wxEventLoopActivator activator(&loop);
    result = RUN_ALL_TESTS();
  }
  wxEntryCleanup();
  return result;
}
