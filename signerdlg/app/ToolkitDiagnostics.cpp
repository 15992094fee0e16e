/*
 * Brings what wxWidgets reports through two separate hooks, its log target and its assertion
 * handler, into the server's own log.
 */
#include "signerdlg/app/ToolkitDiagnostics.h"

#include <wx/debug.h>
#include <wx/log.h>

#include "log/OrvLog.h"

namespace OrvSignerDlg {

namespace {

class ToolkitLog : public wxLog {
 protected:
  // The record as given: our own log adds time and level.
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
    // wxWidgets numbers its levels upward from the gravest, so the first bound that holds decides:
    // wxLOG_Message and wxLOG_Status lie between warning and info and become Info, while
    // wxLOG_Debug and wxLOG_Trace become Debug.
    const OrvLog::LogLevel orvLevel = level <= wxLOG_Error     ? OrvLog::LogLevel::Error
                                      : level <= wxLOG_Warning ? OrvLog::LogLevel::Warning
                                      : level <= wxLOG_Info    ? OrvLog::LogLevel::Info
                                                               : OrvLog::LogLevel::Debug;
    OrvLog::Dynamic(orvLevel) << "wxWidgets: " << message.utf8_str().data();
  }
};

void LogAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  OrvLog::Error() << "wxWidgets assertion failed at " << file.utf8_str().data() << ":" << line << " in "
                  << function.utf8_str().data() << ": " << condition.utf8_str().data() << " "
                  << message.utf8_str().data();
}

}  // namespace

void RouteToolkitAssertionsToLog() { wxSetAssertHandler(LogAssertion); }

void RouteToolkitLogToLog() {
  // SetActiveTarget returns the target it replaces, which the caller must delete; it may be null,
  // which delete accepts.
  delete wxLog::SetActiveTarget(new ToolkitLog);
  wxLog::DontCreateOnDemand();
}

}  // namespace OrvSignerDlg
