// The message box and the question: an icon, the message (in bold above an informative text), an
// optional informative text and a row of buttons. The first button is the default one and holds the
// keyboard focus, so Return presses it.
#pragma once

#include <wx/dialog.h>

#include <string_view>
#include <vector>

#include "prompthost/AlertIcons.h"

namespace PromptHost {

struct AlertButton {
  wxString label;
  int id;
};

class AlertDialog : public wxDialog {
 public:
  // The texts are UTF-8. `escapeId` is the button Escape and the close box press; wxID_NONE ignores both.
  // With a parent the alert stays above it.
  AlertDialog(AlertIcon icon, std::string_view message, std::string_view info,
              const std::vector<AlertButton>& buttons, int escapeId, wxWindow* parent = nullptr);
};

}  // namespace PromptHost
