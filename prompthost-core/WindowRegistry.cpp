/*
 * Keeps a factory per window name and takes one window from the command line to an exit status.
 * Each step in Open returns early on failure, so `show` is reached only by a known window whose
 * arguments were read.
 */
#include "prompthost-core/WindowRegistry.h"

#include "dialogs-common/Status.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"

namespace PromptHost {

void WindowRegistry::Register(std::string_view windowName, Factory factory) {
  // Registering a name again replaces its earlier factory.
  m_factories.insert_or_assign(std::string(windowName), std::move(factory));
}

std::unique_ptr<HostWindow> WindowRegistry::Create(std::string_view windowName) const {
  const auto found = m_factories.find(windowName);
  return found == m_factories.end() ? nullptr : found->second();
}

int WindowRegistry::Open(const std::function<int(HostWindow&)>& show) const {
  std::string windowName;
  if (AppUtils::getCmdWindow(windowName) != 0) {
    return static_cast<int>(OrvDialogs::Status::kInvalidArgument);
  }
  // Owned here until `show` returns, so `show` must not keep the reference it is given.
  const std::unique_ptr<HostWindow> window = Create(windowName);
  if (!window) {
    HostLog::LogLine(FormatText("Trying to open unknown window: %@", {windowName}));
    return static_cast<int>(OrvDialogs::Status::kInvalidArgument);
  }
  if (const int status = window->readArguments(); status != 0) {
    return status;
  }
  return show(*window);
}

}  // namespace PromptHost
