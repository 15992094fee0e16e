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
using OrvIpcComm::Server::JsonConverter;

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

template <>
struct OrvIpcComm::Server::TypeObjMapping<ipctest::Panel> {
  static constexpr const char* kInterfaceName = "Panel";
  static CallableTable GetMethodsFromObj(JsonConverter& converter, ipctest::Panel& panel) {
    CallableTable methods;
    AddMethod(methods, "SetTitle", converter, panel, &ipctest::Panel::SetTitle);
    AddMethod(methods, "GetTitle", converter, panel, &ipctest::Panel::GetTitle);
    AddMethod(methods, "SetText", converter, panel, &ipctest::Panel::SetText);
    AddMethod(methods, "SetMinWidth", converter, panel, &ipctest::Panel::SetMinWidth);
    AddMethod(methods, "GetMinWidth", converter, panel, &ipctest::Panel::GetMinWidth);
    AddMethod(methods, "Show", converter, panel, &ipctest::Panel::Show);
    AddMethod(methods, "WasSuccessful", converter, panel, &ipctest::Panel::WasSuccessful);
    AddMethod(methods, "Fail", converter, panel, &ipctest::Panel::Fail);
    return methods;
  }
};

template <>
struct OrvIpcComm::Server::TypeObjMapping<ipctest::StepPanel> {
  static constexpr const char* kInterfaceName = "StepPanel";
  static CallableTable GetMethodsFromObj(JsonConverter& converter, ipctest::StepPanel& panel) {
    CallableTable methods = TypeObjMapping<ipctest::Panel>::GetMethodsFromObj(converter, panel);
    AddMethod(methods, "NextStep", converter, panel, &ipctest::StepPanel::NextStep);
    AddMethod(methods, "GetSteps", converter, panel, &ipctest::StepPanel::GetSteps);
    return methods;
  }
};

namespace ipctest {

class DeviceError : public orvstd::OrvException {
 public:
  DeviceError() : OrvException(42, L"za\u0159\u00edzen\u00ed chyb\u00ed") {}
  std::wstring GetErrorDescription() const override { return L"unplugged"; }
  std::unique_ptr<OrvException> Clone() const override { return std::make_unique<DeviceError>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }
};

enum PanelFailure : std::uint32_t { kOutOfRange = 0, kRuntimeError = 1, kInteger = 2, kOrvException = 3 };

class BusyPanel : public Panel {
 public:
  explicit BusyPanel(std::atomic<int>& alive) : m_alive(alive) { ++m_alive; }
  ~BusyPanel() override { --m_alive; }

  void SetTitle(std::string title) override { m_title = std::move(title); }
  std::string GetTitle() override { return m_title; }
  void SetText(std::string text) override { m_text = std::move(text); }
  void SetMinWidth(std::uint32_t width) override { m_minWidth = width; }
  std::uint32_t GetMinWidth() override { return m_minWidth; }
  void Show() override { m_shown = true; }
  bool WasSuccessful() override { return m_shown; }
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

inline std::uint32_t AddNumbers(std::uint32_t a, std::uint32_t b) { return a + b; }
inline std::string AddTexts(std::string a, std::string b) { return a + b; }
inline void OutOfRangeFunction() { throw std::out_of_range("nothing here"); }

class TestHook : public OrvIpcComm::Server::ImplBase {
 public:
  CallableTable GetFunctionRegistry(JsonConverter& converter) override {
    this->converter = &converter;
    CallableTable functions;
    OrvIpcComm::Server::AddFunction(functions, "Add", converter, &AddNumbers);
    OrvIpcComm::Server::AddFunction(functions, "Add", converter, &AddTexts);
    OrvIpcComm::Server::AddFunction(functions, "OutOfRange", converter, &OutOfRangeFunction);
    return functions;
  }

  std::unique_ptr<OrvIpcComm::Server::ObjectBase> CreateClassInstance(const std::string& className,
                                                                      const nlohmann::json& args,
                                                                      JsonConverter& converter) override {
    if (className == "BusyDialog" && OrvIpcComm::detail::CheckArgs<>(args)) {
      auto busy = OrvIpcComm::detail::CallApply(converter, *this, &TestHook::MakeBusy, args);
      return std::make_unique<OrvIpcComm::Server::Object<Panel>>(converter, className, std::move(busy));
    }
    if (className == "MultistepProgressDialog" && OrvIpcComm::detail::CheckArgs<std::vector<std::string>>(args)) {
      auto steps = OrvIpcComm::detail::CallApply(converter, *this, &TestHook::MakeSteps, args);
      return std::make_unique<OrvIpcComm::Server::Object<StepPanel>>(converter, className, std::move(steps));
    }
    if (className == "BrokenDialog") {
      throw std::runtime_error("no display");
    }
    throw std::out_of_range("Unknown class " + className);
  }

  // The server's converter, for tests of conversions.
  JsonConverter* converter = nullptr;
  // Remote objects alive now; their destruction must be seen here.
  std::atomic<int> alive{0};

 private:
  std::unique_ptr<Panel> MakeBusy() { return std::make_unique<BusyPanel>(alive); }
  std::unique_ptr<StepPanel> MakeSteps(std::vector<std::string> steps) {
    return std::make_unique<StepsPanel>(alive, std::move(steps));
  }
};

}  // namespace ipctest

