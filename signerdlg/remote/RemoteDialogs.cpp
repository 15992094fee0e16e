/*
 * Builds the tables through which a call by name reaches a dialog, each entry pairing a name with
 * a method and the one dialog object it is for. The methods common to the dialogs are listed once,
 * for Dialog, and the tables of the two concrete classes start from that list.
 */
#include "signerdlg/remote/RemoteDialogs.h"

namespace OrvIpcComm::Server {

using OrvSignerDlgComm::Server::Impl::BusyDialog;
using OrvSignerDlgComm::Server::Impl::Dialog;
using OrvSignerDlgComm::Server::Impl::MultistepProgressDialog;

CallableTable TypeObjMapping<Dialog>::GetMethodsFromObj(ConversionContext& context, Dialog& dialog) {
  CallableTable methods;
  // The string is the name the table is keyed to, apart from the C++ name, and a method new to
  // Dialog needs its own line here. The pointers name virtual methods, so a call runs the native
  // window's override.
  AddMethod(methods, "Show", context, dialog, &Dialog::Show);
  AddMethod(methods, "ShowModal", context, dialog, &Dialog::ShowModal);
  AddMethod(methods, "Hide", context, dialog, &Dialog::Hide);
  AddMethod(methods, "Update", context, dialog, &Dialog::Update);
  AddMethod(methods, "Layout", context, dialog, &Dialog::Layout);
  AddMethod(methods, "Fit", context, dialog, &Dialog::Fit);
  AddMethod(methods, "SetText", context, dialog, &Dialog::SetText);
  AddMethod(methods, "SetTitle", context, dialog, &Dialog::SetTitle);
  AddMethod(methods, "SetMinWidth", context, dialog, &Dialog::SetMinWidth);
  AddMethod(methods, "SetMaxWidth", context, dialog, &Dialog::SetMaxWidth);
  AddMethod(methods, "WasSuccessful", context, dialog, &Dialog::WasSuccessful);
  return methods;
}

CallableTable TypeObjMapping<BusyDialog>::GetMethodsFromObj(ConversionContext& context, BusyDialog& dialog) {
  return TypeObjMapping<Dialog>::GetMethodsFromObj(context, dialog);
}

CallableTable TypeObjMapping<MultistepProgressDialog>::GetMethodsFromObj(ConversionContext& context,
                                                                         MultistepProgressDialog& dialog) {
  // The dialog converts to its single virtual Dialog base, so the common entries and "Advance" act
  // on the same object.
  CallableTable methods = TypeObjMapping<Dialog>::GetMethodsFromObj(context, dialog);
  AddMethod(methods, "Advance", context, dialog, &MultistepProgressDialog::Advance);
  return methods;
}

}  // namespace OrvIpcComm::Server
