// The PKCS#12 window: a file path (typed, or chosen with Browse) and its password. The password leaves
// only in the answer on standard output; the field is cleared once the answer is written.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <memory>

#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/AppStrings.h"
#include "prompthost-core/ControllerArguments.h"
#include "prompthost/AcceptGuard.h"
#include "prompthost/ControllerEnd.h"

namespace PromptHost {

class SelectPKCS12Controller : public wxDialog, public ControllerEnd {
 public:
  SelectPKCS12Controller(AppDelegate& delegate, SelectPKCS12Arguments arguments);

  wxWindow* initialFocus() override { return m_focusSink; }
  void removeFocusFromControls() override;
  // Ends the window without an answer.
  void closeWindow() override;

 private:
  void browse();
  void cancel();
  void accept();
  void closeSheet(int code);

  AppStrings m_appStrings;
  std::int32_t m_lastErr = 0;
  wxTextCtrl* m_tfPKCS12File = nullptr;
  wxTextCtrl* m_tfPassword = nullptr;
  // Holds the keyboard at start, so that no control has it; Tab leaves it for the first field.
  wxWindow* m_focusSink = nullptr;
  std::unique_ptr<AcceptGuard> m_acceptGuard;
};

}  // namespace PromptHost
