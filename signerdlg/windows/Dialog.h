// The native side of every dialog of the dialog server: a borderless frame with a title bar and a
// content area that derived dialogs fill, sized from its message text and width limits.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/OrvDialog.h"
#include "signerdlg/remote/RemoteDialogs.h"
#include "signerdlg/windows/DialogSizing.h"
#include "signerdlg/windows/TitleBarFactory.h"

namespace OrvSignerDlg {

class Dialog : public virtual OrvSignerDlgComm::Server::Impl::Dialog {
 public:
  Dialog(const TitleBarFactory& titleBarFactory, bool stayOnTop, bool exitButton);
  ~Dialog() override;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Sizes the frame from its texts, centres it and shows it modeless.
  void Show() override;
  // As Show, then blocks until the frame's modal run ends; it succeeded when it ended with wxID_OK.
  void ShowModal() override;
  void Hide() override;
  // Repaints the invalidated areas at once.
  void Update() override;
  void Layout() override;
  // Sizes the frame to its sizer's minimum, without wrapping the text again.
  void Fit() override;
  // UTF-8, shown literally ("&" is no mnemonic). Takes effect on the size at the next show.
  void SetText(std::string text) override;
  void SetTitle(std::string title) override;
  void SetMinWidth(unsigned int width) override;
  void SetMaxWidth(unsigned int width) override;
  bool WasSuccessful() override;

  wxExtensions::OrvDialog* GetFrame() const { return m_dialog.get(); }
  wxStaticText* GetTextLabel() const { return m_text; }
  wxStaticText* GetTitleLabel() const { return m_title; }

 protected:
  // Run first on every show; nothing to do on this platform.
  virtual void ShowPlatform();
  virtual void UpdateDialogSize();
  // Wraps `label` to the dialog's width limits and fixes its minimum size. The text is kept within the
  // screen's work area: lines that do not fit are cut, and the last line shown ends with an ellipsis.
  void WrapText(wxStaticText* label);
  // Resizes the frame to its sizer's minimum, at least the minimum width wide, at most the screen's work
  // area.
  void DoResize();

  wxBoxSizer* GetContentSizer() const { return m_contentSizer; }

 private:
  // The part of the frame's screen that windows may cover.
  wxRect WorkArea() const;
  // Wraps `text` into `label`.
  void WrapText(wxStaticText* label, const std::wstring& text);
  void ShowCommon();
  void ResizeShownFrame();

  std::unique_ptr<wxExtensions::OrvDialog> m_dialog;
  wxBoxSizer* m_contentSizer = nullptr;
  bool m_wasSuccessful = false;
  std::uint32_t m_minWidth = DialogSizing::kDefaultMinWidth;
  std::uint32_t m_maxWidth = DialogSizing::kDefaultMaxWidth;
  wxStaticText* m_text = nullptr;
  wxStaticText* m_title = nullptr;
  // The message text before wrapping.
  wxString m_unwrappedText;
};

}  // namespace OrvSignerDlg
