/*
 * Makes a new native window for each remote dialog requested and hands it over, with its
 * ownership, as the toolkit-free interface the server knows.
 */
#include "signerdlg/app/Implementation.h"

#include "signerdlg/windows/BusyDlg.h"
#include "signerdlg/windows/MultistepProgressDlg.h"

namespace OrvSignerDlg {

std::unique_ptr<OrvSignerDlgComm::Server::Impl::BusyDialog> Implementation::CreateBusyDialog() {
  return std::make_unique<BusyDlg>();
}

std::unique_ptr<OrvSignerDlgComm::Server::Impl::MultistepProgressDialog>
Implementation::CreateMultistepProgressDialog(std::vector<std::string> steps) {
  return std::make_unique<MultistepProgressDlg>(steps);
}

}  // namespace OrvSignerDlg
