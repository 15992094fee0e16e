#include "prompthost-core/AppDelegate.h"

#include "dialogs-common/Utf8.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"

namespace PromptHost {

void AppDelegate::stdinDataAvailable(std::optional<std::string_view> data) {
  if (!data) {
    return;
  }
  if (!OrvDialogs::IsValidUtf8(*data)) {
    HostLog::LogLine(FormatText("Přijat neznámý řetězec: %@",
                                {FormatText("%d bytes that are not UTF-8", {std::int64_t(data->size())})}));
    return;
  }
  HostLog::LogLine(FormatText("Přijatý řetězec: %@", {*data}));
  if (*data == "ReinsertCard close") {
    reinsertCardCmdClose();
  } else if (*data == "ReinsertCard insert") {
    reinsertCardCmdSetIsRemoveAction(false);
  } else if (*data == "ReinsertCard remove") {
    reinsertCardCmdSetIsRemoveAction(true);
  } else {
    HostLog::LogLine(FormatText("Přijat neznámý řetězec: %@", {*data}));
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
