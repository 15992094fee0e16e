// The re-insert-card prompt: asks to remove the card, then (on the library's command) to insert it again.
// It stays open until "ReinsertCard close" or Cancel and writes no answer.
#pragma once

#include <wx/dialog.h>
#include <wx/stattext.h>

#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/AppStrings.h"
#include "prompthost-core/ControllerArguments.h"
#include "prompthost/ControllerEnd.h"

namespace PromptHost {

class ReinsertCardController : public wxDialog, public ControllerEnd {
 public:
  ReinsertCardController(AppDelegate& delegate, ReinsertCardArguments arguments);

  wxWindow* initialFocus() override { return m_btnCancel; }
  bool closedByTheCaller() const override { return true; }
  void closeWindow() override;
  void setIsRemoveAction(bool isRemoveAction) override;

 private:
  void raiseError(std::int32_t status);

  AppStrings m_appStrings;
  bool m_isRemoveAction = true;
  std::int32_t m_lastErr = 0;
  wxStaticText* m_lblBig = nullptr;
  wxWindow* m_btnCancel = nullptr;
};

}  // namespace PromptHost
