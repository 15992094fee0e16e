// The dialog server's application hook: publishes the remote classes "BusyDialog" and
// "MultistepProgressDialog" and no free function. Derived classes build the native dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ipc/ImplBase.h"
#include "signerdlg/remote/RemoteDialogs.h"

namespace OrvSignerDlgComm::Server::Impl {

class Implementation : public OrvIpcComm::Server::ImplBase {
 public:
  ~Implementation() override = default;

  // Empty: the dialog server publishes no free function.
  OrvIpcComm::CallableTable GetFunctionRegistry(OrvIpcComm::Server::ConversionContext& context) override;
  // Throws std::out_of_range "Class not found" for any other class name, "Function not found" when the
  // arguments match no constructor.
  std::unique_ptr<OrvIpcComm::Server::ObjectBase> CreateClassInstance(
      const std::string& className, const nlohmann::json& args, OrvIpcComm::Server::ConversionContext& context) override;

  virtual std::unique_ptr<BusyDialog> CreateBusyDialog() = 0;
  // `steps` are UTF-8, in display order.
  virtual std::unique_ptr<MultistepProgressDialog> CreateMultistepProgressDialog(std::vector<std::string> steps) = 0;
};

}  // namespace OrvSignerDlgComm::Server::Impl
