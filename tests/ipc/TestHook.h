// A small application hook as a dialog server would supply one: two remote classes over two remote
// interfaces (the second derived from the first) and a few free functions.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ipc/ImplBase.h"
#include "support/OrvException.h"

namespace ipctest {

using OrvIpcComm::CallableTable;
using OrvIpcComm::Server::ConversionContext;

// The remote interface that requests reach by method name. A new method here can be called
// remotely only once it is also added to the mapping below.
class Panel : public OrvIpcComm::Server::ImplObjBase {
 public:
  virtual void SetTitle(std::string title) = 0;
  virtual std::string GetTitle() = 0;
  virtual void SetText(std::string text) = 0;
  virtual void SetMinWidth(std::uint32_t width) = 0;
  virtual std::uint32_t GetMinWidth() = 0;
  virtual void Show() = 0;
  virtual bool WasSuccessful() = 0;
  // Raises the failure numbered how (see PanelFailure).
  virtual void Fail(std::uint32_t how) = 0;
};

class StepPanel : public Panel {
 public:
  virtual void NextStep() = 0;
  virtual std::vector<std::string> GetSteps() = 0;
};

}  // namespace ipctest

// A specialization has to be declared in a namespace enclosing the template, so ipctest is closed
// around it. It must also come before the first use of Object<Panel>.
template <>
struct OrvIpcComm::Server::TypeObjMapping<ipctest::Panel> {
  static constexpr const char* kInterfaceName = "Panel";
  // The table is built for one particular object. The member pointers name virtual functions, so a
  // call reaches the override of the actual class.
  static CallableTable GetMethodsFromObj(ConversionContext& context, ipctest::Panel& panel) {
    CallableTable methods;
    // The string is the name a request puts in fnId, and the parameter types for matching come
    // from the signature of the member.
    AddMethod(methods, "SetTitle", context, panel, &ipctest::Panel::SetTitle);
    AddMethod(methods, "GetTitle", context, panel, &ipctest::Panel::GetTitle);
    AddMethod(methods, "SetText", context, panel, &ipctest::Panel::SetText);
    AddMethod(methods, "SetMinWidth", context, panel, &ipctest::Panel::SetMinWidth);
    AddMethod(methods, "GetMinWidth", context, panel, &ipctest::Panel::GetMinWidth);
    AddMethod(methods, "Show", context, panel, &ipctest::Panel::Show);
    AddMethod(methods, "WasSuccessful", context, panel, &ipctest::Panel::WasSuccessful);
    AddMethod(methods, "Fail", context, panel, &ipctest::Panel::Fail);
    return methods;
  }
};

template <>
struct OrvIpcComm::Server::TypeObjMapping<ipctest::StepPanel> {
  static constexpr const char* kInterfaceName = "StepPanel";
  static CallableTable GetMethodsFromObj(ConversionContext& context, ipctest::StepPanel& panel) {
    // Specializations do not inherit from each other, so the base methods are added by an explicit
    // call, with the panel converted to Panel&. Without it a StepPanel would answer only to its
    // own two methods.
    CallableTable methods = TypeObjMapping<ipctest::Panel>::GetMethodsFromObj(context, panel);
    AddMethod(methods, "NextStep", context, panel, &ipctest::StepPanel::NextStep);
    AddMethod(methods, "GetSteps", context, panel, &ipctest::StepPanel::GetSteps);
    return methods;
  }
};

namespace ipctest {

// Its number, message and description all appear in the answer that the failure tests expect for a
// raised OrvException.
class DeviceError : public orvstd::OrvException {
 public:
  // The universal escapes keep the text independent of the encoding of the source file.
  DeviceError() : OrvException(42, L"za\u0159\u00edzen\u00ed chyb\u00ed") {}
  std::wstring GetErrorDescription() const override { return L"unplugged"; }
  std::unique_ptr<OrvException> Clone() const override { return std::make_unique<DeviceError>(*this); }
  // A throw expression copies the static type of its operand, so the override is needed here for
  // the thrown object to stay a DeviceError.
  [[noreturn]] void Throw() const override { throw *this; }
};

// The underlying type equals the parameter type of Fail, so the tests can send these values as
// uint32 arguments.
enum PanelFailure : std::uint32_t { kOutOfRange = 0, kRuntimeError = 1, kInteger = 2, kOrvException = 3 };

// Counts itself in the shared counter from construction to destruction, which is how tests see
// that the server really frees its objects. The counter must outlive the panel.
class BusyPanel : public Panel {
 public:
  explicit BusyPanel(std::atomic<int>& alive) : m_alive(alive) { ++m_alive; }
  ~BusyPanel() override { --m_alive; }

  void SetTitle(std::string title) override { m_title = std::move(title); }
  std::string GetTitle() override { return m_title; }
  void SetText(std::string text) override { m_text = std::move(text); }
  void SetMinWidth(std::uint32_t width) override { m_minWidth = width; }
  std::uint32_t GetMinWidth() override { return m_minWidth; }
  // Nothing is displayed; the flag only makes the call visible through WasSuccessful, which is
  // false before the first Show and true from then on.
  void Show() override { m_shown = true; }
  bool WasSuccessful() override { return m_shown; }
  // Each value leads to a different way of answering. The thrown integer 7 does not derive from
  // std::exception and is therefore reported as "Unknown". A value outside the enumeration returns
  // normally.
  void Fail(std::uint32_t how) override {
    switch (how) {
      case kOutOfRange:
        throw std::out_of_range("index 9 past the end");
      case kRuntimeError:
        throw std::runtime_error("M");
      case kInteger:
        throw 7;
      case kOrvException:
        throw DeviceError();
    }
  }

 private:
  std::atomic<int>& m_alive;
  std::string m_title;
  std::string m_text;
  std::uint32_t m_minWidth = 0;
  bool m_shown = false;
};

// Holds a BusyPanel instead of deriving from it, because a second base would bring in Panel twice.
// The member also does the counting, so one StepsPanel adds exactly one to the counter.
class StepsPanel : public StepPanel {
 public:
  StepsPanel(std::atomic<int>& alive, std::vector<std::string> steps) : m_panel(alive), m_steps(std::move(steps)) {}

  void SetTitle(std::string title) override { m_panel.SetTitle(std::move(title)); }
  std::string GetTitle() override { return m_panel.GetTitle(); }
  void SetText(std::string text) override { m_panel.SetText(std::move(text)); }
  void SetMinWidth(std::uint32_t width) override { m_panel.SetMinWidth(width); }
  std::uint32_t GetMinWidth() override { return m_panel.GetMinWidth(); }
  void Show() override { m_panel.Show(); }
  bool WasSuccessful() override { return m_panel.WasSuccessful(); }
  void Fail(std::uint32_t how) override { m_panel.Fail(how); }
  void NextStep() override { ++m_current; }
  std::vector<std::string> GetSteps() override { return m_steps; }

 private:
  BusyPanel m_panel;
  std::vector<std::string> m_steps;
  std::size_t m_current = 0;
};

// Unsigned addition wraps modulo 2^32, so 4294967295 and 1 give 0. The two functions have
// different C++ names so that each address can be taken without a cast; they become overloads only
// when registered.
inline std::uint32_t AddNumbers(std::uint32_t a, std::uint32_t b) { return a + b; }
inline std::string AddTexts(std::string a, std::string b) { return a + b; }
inline void OutOfRangeFunction() { throw std::out_of_range("nothing here"); }

class TestHook : public OrvIpcComm::Server::ImplBase {
 public:
  CallableTable GetFunctionRegistry(ConversionContext& context) override {
    // The parameter hides the member of the same name, hence the explicit this. CallApplyTest
    // dereferences the pointer right after building its harness, so it must be set by then.
    this->context = &context;
    CallableTable functions;
    OrvIpcComm::Server::AddFunction(functions, "Add", context, &AddNumbers);
    OrvIpcComm::Server::AddFunction(functions, "Add", context, &AddTexts);
    OrvIpcComm::Server::AddFunction(functions, "OutOfRange", context, &OutOfRangeFunction);
    return functions;
  }

  // The class name and the argument types are matched together. A known name with other arguments,
  // such as BusyDialog with one string, falls through to the final throw like an unknown name.
  std::unique_ptr<OrvIpcComm::Server::ObjectBase> CreateClassInstance(const std::string& className,
                                                                      const nlohmann::json& args,
                                                                      ConversionContext& context) override {
    if (className == "BusyDialog" && OrvIpcComm::detail::CheckArgs<>(args)) {
      auto busy = OrvIpcComm::detail::CallApply(context, *this, &TestHook::MakeBusy, args);
      // The template argument selects the interface and so the method table: Panel here, StepPanel
      // for the multistep dialog.
      return std::make_unique<OrvIpcComm::Server::Object<Panel>>(context, className, std::move(busy));
    }
    // The types checked here must agree with the parameters of MakeSteps, to which CallApply
    // converts the same arguments.
    if (className == "MultistepProgressDialog" && OrvIpcComm::detail::CheckArgs<std::vector<std::string>>(args)) {
      auto steps = OrvIpcComm::detail::CallApply(context, *this, &TestHook::MakeSteps, args);
      return std::make_unique<OrvIpcComm::Server::Object<StepPanel>>(context, className, std::move(steps));
    }
    // Fails for any arguments with something other than std::out_of_range, so the client is told
    // of an exception and not of a missing class.
    if (className == "BrokenDialog") {
      throw std::runtime_error("no display");
    }
    // The exception type is what counts: it is answered "Failed to find class", and this text does
    // not appear in the answer.
    throw std::out_of_range("Unknown class " + className);
  }

  // The server's context, for tests of conversions.
  ConversionContext* context = nullptr;
  // Remote objects alive now; their destruction must be seen here.
  std::atomic<int> alive{0};

 private:
  std::unique_ptr<Panel> MakeBusy() { return std::make_unique<BusyPanel>(alive); }
  std::unique_ptr<StepPanel> MakeSteps(std::vector<std::string> steps) {
    return std::make_unique<StepsPanel>(alive, std::move(steps));
  }
};

}  // namespace ipctest

