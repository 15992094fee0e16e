/*
 * Turns text read from standard input into actions on the open controller window and keeps the
 * exit status of the process. stdinDataAvailable splits a read into commands through m_commands,
 * Execute logs and matches each one, and the reinsertCardCmd methods forward it to m_window.
 * Without a window a command is still logged but has no effect.
 */
#include "prompthost-core/AppDelegate.h"

#include "dialogs-common/HostProtocol.h"
#include "dialogs-common/Utf8.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"

namespace PromptHost {

void AppDelegate::stdinDataAvailable(std::optional<std::string_view> data) {
  if (!data) {
    return;
  }
  for (const std::string& command : m_commands.Take(*data)) {
    Execute(command);
  }
}

void AppDelegate::Execute(const std::string& command) {
  if (!OrvDialogs::IsValidUtf8(command)) {
    // The bytes themselves stay out of the log, which gets only their count.
    HostLog::LogLine(FormatText("Přijat neznámý řetězec: %@",
                                {FormatText("%d bytes that are not UTF-8", {std::int64_t(command.size())})}));
    return;
  }
  HostLog::LogLine(FormatText("Přijatý řetězec: %@", {command}));
  using OrvDialogs::HostProtocol::CardCommand;
  namespace Command = OrvDialogs::HostProtocol::Command;
  // The whole string must be equal, so one extra character makes the command unknown, and it is
  // then logged a second time.
  if (command == CardCommand(Command::kClose)) {
    reinsertCardCmdClose();
  } else if (command == CardCommand(Command::kInsert)) {
    reinsertCardCmdSetIsRemoveAction(false);
  } else if (command == CardCommand(Command::kRemove)) {
    reinsertCardCmdSetIsRemoveAction(true);
  } else {
    HostLog::LogLine(FormatText("Přijat neznámý řetězec: %@", {command}));
  }
}

void AppDelegate::reinsertCardCmdClose() {
  if (m_window != nullptr) {
    m_window->closeWindow();
  }
}

void AppDelegate::reinsertCardCmdSetIsRemoveAction(bool isRemoveAction) {
  if (m_window != nullptr) {
    m_window->setIsRemoveAction(isRemoveAction);
  }
}

std::int32_t AppDelegate::applicationWillTerminate() {
  HostLog::LogLine(FormatText("applicationWillTerminate out with return code: %d", {std::int64_t{m_lastError}}));
  return m_lastError;
}

}  // namespace PromptHost
