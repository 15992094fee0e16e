// The dialogs have no system title bar; their top part is a panel made by one of these factories.
// Inside every title bar the title label has window id kTitleId and the message label kTextId.
#pragma once

#include <wx/window.h>

namespace OrvSignerDlg {

inline constexpr int kTitleId = 0;
inline constexpr int kTextId = 1;
inline constexpr int kLogoId = 2;

class TitleBarFactory {
 public:
  // Creates the title-bar panel as a child of `parent` (the frame, whose font gives the face name);
  // with `exitButton` the panel holds an exit button with id wxID_CANCEL.
  virtual wxWindow* CreateTitleBar(wxWindow* parent, bool exitButton) const = 0;
  virtual ~TitleBarFactory() = default;
};

// Light grey, the logo left of the title, the message text centred under it.
class TitleBarWithTextFactory : public TitleBarFactory {
 public:
  wxWindow* CreateTitleBar(wxWindow* parent, bool exitButton) const override;
};

// Light grey, the title centred, the message text centred under it.
class TitleBarWithTextNoLogoFactory : public TitleBarFactory {
 public:
  wxWindow* CreateTitleBar(wxWindow* parent, bool exitButton) const override;
};

// Blue with a white centred title and no message text.
class TitleBarBlueFactory : public TitleBarFactory {
 public:
  wxWindow* CreateTitleBar(wxWindow* parent, bool exitButton) const override;
};

}  // namespace OrvSignerDlg
