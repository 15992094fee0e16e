// The remote dialog interfaces a client drives over the IPC channel, and their method tables. They know
// nothing of the window toolkit; the native dialog windows implement them.
#pragma once

#include <string>

#include "ipc/Callable.h"
#include "ipc/ConversionContext.h"
#include "ipc/Object.h"

namespace OrvSignerDlgComm::Server::Impl {

class Dialog : public OrvIpcComm::Server::ImplObjBase {
 public:
  ~Dialog() override = default;

  virtual void Show() = 0;
  // Returns when the modal run has ended; read its outcome with WasSuccessful.
  virtual void ShowModal() = 0;
  virtual void Hide() = 0;
  virtual void Update() = 0;
  virtual void Layout() = 0;
  virtual void Fit() = 0;
  virtual void SetText(std::string text) = 0;
  virtual void SetTitle(std::string title) = 0;
  virtual void SetMinWidth(unsigned int width) = 0;
  virtual void SetMaxWidth(unsigned int width) = 0;
  // Whether the last modal run ended with OK; false before the first.
  virtual bool WasSuccessful() = 0;
};

// Virtual base: a native dialog also derives from the native base window, which implements Dialog once.
class BusyDialog : public virtual Dialog {};

class MultistepProgressDialog : public virtual Dialog {
 public:
  // Marks the step in progress as done and starts the next one.
  virtual void Advance() = 0;
};

}  // namespace OrvSignerDlgComm::Server::Impl

template <>
struct OrvIpcComm::Server::TypeObjMapping<OrvSignerDlgComm::Server::Impl::Dialog> {
  static constexpr const char* kInterfaceName = "Dialog";
  static CallableTable GetMethodsFromObj(ConversionContext& context, OrvSignerDlgComm::Server::Impl::Dialog& dialog);
};

template <>
struct OrvIpcComm::Server::TypeObjMapping<OrvSignerDlgComm::Server::Impl::BusyDialog> {
  static constexpr const char* kInterfaceName = "BusyDialog";
  static CallableTable GetMethodsFromObj(ConversionContext& context,
                                         OrvSignerDlgComm::Server::Impl::BusyDialog& dialog);
};

template <>
struct OrvIpcComm::Server::TypeObjMapping<OrvSignerDlgComm::Server::Impl::MultistepProgressDialog> {
  static constexpr const char* kInterfaceName = "MultistepProgressDialog";
  static CallableTable GetMethodsFromObj(ConversionContext& context,
                                         OrvSignerDlgComm::Server::Impl::MultistepProgressDialog& dialog);
};
