/*
 * Turns a client's request for a remote object into a native dialog. The class name picks the
 * branch, the arguments are checked against that class's one constructor, the derived class's
 * factory builds the dialog, and Object wraps it for the server.
 */
#include "signerdlg/remote/Implementation.h"

#include <stdexcept>

#include "ipc/TypeMapping.h"

namespace OrvSignerDlgComm::Server::Impl {

using OrvIpcComm::Server::ConversionContext;
using OrvIpcComm::Server::Object;
using OrvIpcComm::Server::ObjectBase;

OrvIpcComm::CallableTable Implementation::GetFunctionRegistry(ConversionContext&) { return {}; }

std::unique_ptr<ObjectBase> Implementation::CreateClassInstance(const std::string& className,
                                                                const nlohmann::json& args,
                                                                ConversionContext& context) {
  if (className == "BusyDialog") {
    if (!OrvIpcComm::detail::CheckArgs<>(args)) {
      throw std::out_of_range("Function not found");
    }
    return std::make_unique<Object<BusyDialog>>(context, className, CreateBusyDialog());
  }
  if (className == "MultistepProgressDialog") {
    using Steps = std::vector<std::string>;
    // The check comes before the conversion, so that arguments of the wrong shape are reported as
    // a missing function and not as a failed conversion.
    if (!OrvIpcComm::detail::CheckArgs<Steps>(args)) {
      throw std::out_of_range("Function not found");
    }
    Steps steps = OrvIpcComm::FromDataValue<Steps>::Convert(context, args.at(0).at("value"));
    return std::make_unique<Object<MultistepProgressDialog>>(context, className,
                                                             CreateMultistepProgressDialog(std::move(steps)));
  }
  // Names are compared exactly, so "busydialog" ends here too.
  throw std::out_of_range("Class not found");
}

}  // namespace OrvSignerDlgComm::Server::Impl
