#include "signerdlg/remote/RemoteDialogs.h"

namespace OrvIpcComm::Server {

using OrvSignerDlgComm::Server::Impl::BusyDialog;
using OrvSignerDlgComm::Server::Impl::Dialog;
using OrvSignerDlgComm::Server::Impl::MultistepProgressDialog;

CallableTable TypeObjMapping<Dialog>::GetMethodsFromObj(JsonConverter& converter, Dialog& dialog) {
  CallableTable methods;
  AddMethod(methods, "Show", converter, dialog, &Dialog::Show);
  AddMethod(methods, "ShowModal", converter, dialog, &Dialog::ShowModal);
  AddMethod(methods, "Hide", converter, dialog, &Dialog::Hide);
  AddMethod(methods, "Update", converter, dialog, &Dialog::Update);
  AddMethod(methods, "Layout", converter, dialog, &Dialog::Layout);
  AddMethod(methods, "Fit", converter, dialog, &Dialog::Fit);
  AddMethod(methods, "SetText", converter, dialog, &Dialog::SetText);
  AddMethod(methods, "SetTitle", converter, dialog, &Dialog::SetTitle);
  AddMethod(methods, "SetMinWidth", converter, dialog, &Dialog::SetMinWidth);
  AddMethod(methods, "SetMaxWidth", converter, dialog, &Dialog::SetMaxWidth);
  AddMethod(methods, "WasSuccessful", converter, dialog, &Dialog::WasSuccessful);
  return methods;
}

CallableTable TypeObjMapping<BusyDialog>::GetMethodsFromObj(JsonConverter& converter, BusyDialog& dialog) {
  return TypeObjMapping<Dialog>::GetMethodsFromObj(converter, dialog);
}

CallableTable TypeObjMapping<MultistepProgressDialog>::GetMethodsFromObj(JsonConverter& converter,
                                                                         MultistepProgressDialog& dialog) {
  CallableTable methods = TypeObjMapping<Dialog>::GetMethodsFromObj(converter, dialog);
  AddMethod(methods, "Advance", converter, dialog, &MultistepProgressDialog::Advance);
  return methods;
}

}  // namespace OrvIpcComm::Server
