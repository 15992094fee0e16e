// The item selection window "SelectItem": one text chosen from a list (fee accounts), OK and Cancel.
#pragma once

#include <wx/dialog.h>

#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/AppStrings.h"
#include "prompthost-core/ControllerArguments.h"
#include "prompthost/ControllerEnd.h"
#include "prompthost/TextTable.h"

namespace PromptHost {

class ListSelectController : public wxDialog, public ControllerEnd {
 public:
  ListSelectController(AppDelegate& delegate, ListSelectArguments arguments);

  wxWindow* initialFocus() override { return m_tableView; }
  void closeWindow() override { closeSheet(); }

 private:
  void loadItems();
  void ok();
  void cancel();
  void closeSheet();

  ListSelectArguments m_arguments;
  AppStrings m_appStrings;
  std::int32_t m_lastErr = 0;
  TextTable* m_tableView = nullptr;
};

}  // namespace PromptHost
