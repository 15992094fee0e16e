// The application's part of a controller window's run: the exit status the window leaves behind, and the
// commands that arrive on standard input for the re-insert-card window. Used on the main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "prompthost-core/StdinCommands.h"
#include "prompthost-core/OpenWindow.h"

namespace PromptHost {

class AppDelegate {
 public:
  std::int32_t lastError() const { return m_lastError; }
  void setLastError(std::int32_t status) { m_lastError = status; }

  // The controller of the open window; not owned, null once it has gone.
  OpenWindow* window() const { return m_window; }
  void setWindow(OpenWindow* controller) { m_window = controller; }

  // One read from standard input, split into commands (prompthost-core/StdinCommands.h); nothing means the
  // input has ended (the listener stops by itself and the window stays open).
  void stdinDataAvailable(std::optional<std::string_view> data);

  void reinsertCardCmdClose();
  void reinsertCardCmdSetIsRemoveAction(bool isRemoveAction);

  // Logs the status the process ends with and returns it.
  std::int32_t applicationWillTerminate();

 private:
  void Execute(const std::string& command);

  std::int32_t m_lastError = 0;
  OpenWindow* m_window = nullptr;
  StdinCommands m_commands;
};

}  // namespace PromptHost
