#pragma once

#include "prompthost-core/WindowRegistry.h"

namespace PromptHost {

// Every window this program opens, each under its "-window" name.
WindowRegistry HostWindows();

}  // namespace PromptHost
