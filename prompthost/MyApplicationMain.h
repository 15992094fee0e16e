#pragma once

namespace PromptHost {

// Reads the command line, shows the window it names and returns the exit status. Argument errors end the
// run with status 1 before the window system is started.
int MyApplicationMain(int argc, char** argv);

}  // namespace PromptHost
