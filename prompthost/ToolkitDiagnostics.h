// The toolkit's own log messages and failed assertions go to the host's log, which travels back with the
// answer: the host never shows a message box of its own (a modal box would hold the caller's dialog).
#pragma once

namespace PromptHost {

// Call before the toolkit starts, so that an assertion during start-up is logged too.
void RouteToolkitAssertionsToLog();
// Call right after the toolkit has started, before anything else of it runs: its start-up drops the log
// target it used meanwhile, and without ours the next message would create the toolkit's on-screen log.
// No log target is created on demand afterwards.
void RouteToolkitLogToLog();

}  // namespace PromptHost
