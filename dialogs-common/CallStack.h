// The calling thread's stack as text, for the "Exception occured:" log lines.
#pragma once

#include <string>

namespace OrvDialogs {

// One frame per line, innermost first; empty when the frames cannot be named.
std::string CallStack();

}  // namespace OrvDialogs
