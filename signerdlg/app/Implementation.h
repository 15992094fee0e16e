// Builds the native windows behind the remote dialog classes. Main thread only.
#pragma once

#include "signerdlg/remote/Implementation.h"

namespace OrvSignerDlg {

class Implementation : public OrvSignerDlgComm::Server::Impl::Implementation {
 public:
  std::unique_ptr<OrvSignerDlgComm::Server::Impl::BusyDialog> CreateBusyDialog() override;
  std::unique_ptr<OrvSignerDlgComm::Server::Impl::MultistepProgressDialog> CreateMultistepProgressDialog(
      std::vector<std::string> steps) override;
};

}  // namespace OrvSignerDlg
