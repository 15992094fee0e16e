#include "prompthost/ToolkitDiagnostics.h"

#include <wx/debug.h>
#include <wx/log.h>

#include <cstdint>

#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

class ToolkitLog : public wxLog {
 protected:
  // What the toolkit would have shown the user; its status, information and debugging messages stay out,
  // since the log travels back with every answer.
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
    if (level <= wxLOG_Message) {
      HostLog::LogLine("toolkit: " + ToUtf8(message));
    }
  }
};

void LogToolkitAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                         const wxString& message) {
  HostLog::LogLine(FormatText("toolkit assertion \"%@\" failed in %@ (%@:%d): %@",
                              {ToUtf8(condition), ToUtf8(function), ToUtf8(file), std::int64_t{line},
                               ToUtf8(message)}));
}

}  // namespace

void RouteToolkitAssertionsToLog() { wxSetAssertHandler(LogToolkitAssertion); }

void RouteToolkitLogToLog() {
  delete wxLog::SetActiveTarget(new ToolkitLog);
  wxLog::DontCreateOnDemand();
}

}  // namespace PromptHost
