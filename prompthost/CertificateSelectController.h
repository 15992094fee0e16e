// The two certificate selection windows: the stand-alone window "CertificateSelect", which answers and ends
// the run, and the sheet "CertificateSelect2" over the confirmation window, which reports the choice back.
#pragma once

#include <functional>

#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/ControllerArguments.h"
#include "prompthost/CertificateSelectDialog.h"
#include "prompthost/ControllerEnd.h"

namespace PromptHost {

class CertificateSelectController : public CertificateSelectDialog, public ControllerEnd {
 public:
  CertificateSelectController(AppDelegate& delegate, CertificateSelectArguments arguments);

  wxWindow* initialFocus() override { return tableView(); }
  void closeWindow() override { closeSheet(0); }

 private:
  void closeSheet(int code) override;
};

class CertificateSelectSheet : public CertificateSelectDialog {
 public:
  // Called when the sheet has ended: 1 after OK, 0 otherwise.
  using DidEndSheet = std::function<void(int returnCode)>;

  CertificateSelectSheet(wxWindow& parent, const AppStrings& strings, AppDelegate& delegate);

  // Shows the list window-modal over the parent, the row of `selectedCertIndex` selected. The rows are
  // loaded on the first showing only.
  void showSheet(std::vector<OrvDialogs::Certificate> certs, std::uint32_t selectedCertIndex, DidEndSheet didEnd);

 private:
  void closeSheet(int code) override;

  AppDelegate& m_delegate;
  DidEndSheet m_didEnd;
  bool m_shown = false;
};

}  // namespace PromptHost
