// The dialog server's application hook and method tables, with stand-in dialogs (no toolkit): which
// classes and constructors it accepts, and that every published method reaches its operation.
#include "signerdlg/remote/Implementation.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ipc/Schemas.h"
#include "ipc/Server.h"
#include "PipeStreams.h"

namespace {

namespace Impl = OrvSignerDlgComm::Server::Impl;
using nlohmann::json;
using OrvIpcComm::Server::ConversionContext;

class RecordingDialog : public virtual Impl::Dialog {
 public:
  void Show() override { calls.push_back("Show"); }
  void ShowModal() override { calls.push_back("ShowModal"); }
  void Hide() override { calls.push_back("Hide"); }
  void Update() override { calls.push_back("Update"); }
  void Layout() override { calls.push_back("Layout"); }
  void Fit() override { calls.push_back("Fit"); }
  void SetText(std::string text) override { calls.push_back("SetText " + text); }
  void SetTitle(std::string title) override { calls.push_back("SetTitle " + title); }
  void SetMinWidth(unsigned int width) override { calls.push_back("SetMinWidth " + std::to_string(width)); }
  void SetMaxWidth(unsigned int width) override { calls.push_back("SetMaxWidth " + std::to_string(width)); }
  // Answers true because a false could not be told from a default value when the test checks that
  // the result is passed back.
  bool WasSuccessful() override {
    calls.push_back("WasSuccessful");
    return true;
  }

  std::vector<std::string> calls;
};

// Needs no body: the overrides of RecordingDialog win through the virtual base they share.
class RecordingBusy : public RecordingDialog, public Impl::BusyDialog {};

class RecordingProgress : public RecordingDialog, public Impl::MultistepProgressDialog {
 public:
  explicit RecordingProgress(std::vector<std::string> names) : steps(std::move(names)) {}
  void Advance() override { calls.push_back("Advance"); }
  std::vector<std::string> steps;
};

// Hands out recording dialogs and remembers them by raw pointer. The caller owns each dialog, so a
// remembered pointer is usable only while the created object lives.
class RecordingImplementation : public Impl::Implementation {
 public:
  // Keeps the address of the context for later direct calls and counts what the base class
  // registers, but gives the server an empty table. The parameter hides the member of the same
  // name, hence the explicit this.
  OrvIpcComm::CallableTable GetFunctionRegistry(ConversionContext& context) override {
    this->context = &context;
    functionCount = Impl::Implementation::GetFunctionRegistry(context).size();
    return {};
  }
  std::unique_ptr<Impl::BusyDialog> CreateBusyDialog() override {
    auto dialog = std::make_unique<RecordingBusy>();
    // Taken before the return, which moves ownership away.
    lastDialog = dialog.get();
    return dialog;
  }
  std::unique_ptr<Impl::MultistepProgressDialog> CreateMultistepProgressDialog(
      std::vector<std::string> steps) override {
    auto dialog = std::make_unique<RecordingProgress>(std::move(steps));
    lastDialog = dialog.get();
    // Both pointers name the same object; this one also gives access to the steps.
    lastProgress = dialog.get();
    return dialog;
  }

  // Null until the hook has run; Create in the fixture dereferences it without a check.
  ConversionContext* context = nullptr;
  // Starts at a value other than zero, so a zero later proves that the hook ran and found no
  // function.
  std::size_t functionCount = 99;
  // Stays null until a factory method runs, which the refusal test relies on.
  RecordingDialog* lastDialog = nullptr;
  RecordingProgress* lastProgress = nullptr;
};

const json kStepsType = {{"kind", "vector"}, {"innerType", "string"}};

// A real server supplies the context that the hook works with.
class ImplementationTest : public testing::Test {
 protected:
  // The schema path is set first, so it is in place when the server is constructed.
  ImplementationTest() {
    OrvIpcComm::SetSchemasPath(ORV_PRODUCT_SCHEMAS_DIR);
    m_server = std::make_unique<OrvIpcComm::Server::Server>(m_input.Fd(), m_output.Stream(), m_impl);
  }
  // Ends the input first and then destroys the server, while the implementation and the pipes it
  // was given still exist.
  ~ImplementationTest() override {
    m_input.Close();
    m_server.reset();
  }

  // Calls the hook directly instead of sending a message through the pipes, so its exceptions
  // reach the test.
  std::unique_ptr<OrvIpcComm::Server::ObjectBase> Create(const std::string& className, const json& args) {
    return m_impl.CreateClassInstance(className, args, *m_impl.context);
  }

  // Declared before the server, which is constructed with it and the pipes and must not outlive
  // them.
  RecordingImplementation m_impl;
  ipctest::InputPipe m_input;
  ipctest::OutputPipe m_output;
  std::unique_ptr<OrvIpcComm::Server::Server> m_server;
};

}  // namespace

TEST_F(ImplementationTest, PublishesNoFreeFunction) { EXPECT_EQ(m_impl.functionCount, 0u); }

TEST_F(ImplementationTest, RefusesUnknownClassesAndArgumentsThatFitNoConstructor) {
  struct Case {
    std::string className;
    json args;
    std::string message;
  };
  // The first three name a known class with one argument too many, none at all, and one of the
  // wrong type. The last two show that the common base cannot be created and that class names are
  // case-sensitive.
  const std::vector<Case> cases = {
      {"BusyDialog", json::array({{{"type", "uint32"}, {"value", 1}}}), "Function not found"},
      {"MultistepProgressDialog", json::array(), "Function not found"},
      {"MultistepProgressDialog", json::array({{{"type", "string"}, {"value", "a"}}}), "Function not found"},
      {"Dialog", json::array(), "Class not found"},
      {"busydialog", json::array(), "Class not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className + " " + c.args.dump());
    try {
      Create(c.className, c.args);
      ADD_FAILURE() << "created";
    } catch (const std::out_of_range& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // A factory method that had run would have left its pointer here, even if an exception
    // followed.
    EXPECT_EQ(m_impl.lastDialog, nullptr);
  }
}

TEST_F(ImplementationTest, CreatesBothClassesUnderTheirNames) {
  const auto busy = Create("BusyDialog", json::array());
  EXPECT_EQ(busy->GetClassName(), "BusyDialog");
  // Both sides are converted to Impl::Dialog first, because addresses of different base parts of
  // one object need not be equal.
  EXPECT_EQ(&dynamic_cast<Impl::Dialog&>(busy->GetImplObj()), static_cast<Impl::Dialog*>(m_impl.lastDialog));

  const auto progress =
      Create("MultistepProgressDialog", json::array({{{"type", kStepsType}, {"value", {"Načtení", "Podpis"}}}}));
  EXPECT_EQ(progress->GetClassName(), "MultistepProgressDialog");
  ASSERT_NE(m_impl.lastProgress, nullptr);
  EXPECT_EQ(m_impl.lastProgress->steps, (std::vector<std::string>{"Načtení", "Podpis"}));
  // Given an object, the type names its concrete class although the static type is ObjectBase;
  // without one, as below, it names the class asked for.
  EXPECT_EQ(OrvIpcComm::JsonDataType<OrvIpcComm::Server::ObjectBase>::GetType(*progress).at("targetClass"),
            "MultistepProgressDialog");
  EXPECT_EQ(OrvIpcComm::JsonDataType<Impl::Dialog>::GetType().at("targetClass"), "Dialog");
}

TEST_F(ImplementationTest, EveryPublishedMethodReachesItsOperation) {
  const json none = json::array();
  const json text = json::array({{{"type", "string"}, {"value", "Čekejte"}}});
  const json width = json::array({{{"type", "uint32"}, {"value", 300}}});
  // Runs parallel to the expected list, entry by entry: SetMinWidth with 300 must be recorded as
  // "SetMinWidth 300". A new method needs an entry in both.
  const std::vector<std::pair<std::string, json>> dialogCalls = {
      {"Show", none},  {"ShowModal", none}, {"Hide", none},        {"Update", none},
      {"Layout", none}, {"Fit", none},      {"SetText", text},     {"SetTitle", text},
      {"SetMinWidth", width}, {"SetMaxWidth", width}, {"WasSuccessful", none}};
  const std::vector<std::string> expected = {
      "Show",    "ShowModal",      "Hide",           "Update",          "Layout",       "Fit",
      "SetText Čekejte", "SetTitle Čekejte", "SetMinWidth 300", "SetMaxWidth 300", "WasSuccessful"};

  // The list holds C strings; the std::string loop variable makes the comparison below compare
  // text, not pointers.
  for (const std::string className : {"BusyDialog", "MultistepProgressDialog"}) {
    SCOPED_TRACE(className);
    const bool progress = className == "MultistepProgressDialog";
    const auto object = Create(className, progress ? json::array({{{"type", kStepsType}, {"value", json::array()}}})
                                                   : json::array());
    for (const auto& [name, args] : dialogCalls) {
      const OrvIpcComm::Outcome outcome = object->CallMethod(name, args);
      ASSERT_TRUE(std::holds_alternative<json>(outcome)) << name;
    }
    // Compared before the next call, which would add a twelfth entry.
    EXPECT_EQ(m_impl.lastDialog->calls, expected);
    EXPECT_EQ(std::get<json>(object->CallMethod("WasSuccessful", none)), json({{"type", "bool"}, {"value", true}}));

    // Only the progress dialog publishes Advance. For the busy dialog the call returns an error
    // value and does not throw.
    const OrvIpcComm::Outcome advance = object->CallMethod("Advance", none);
    if (progress) {
      EXPECT_EQ(std::get<json>(advance), json({{"type", "void"}, {"value", nullptr}}));
      EXPECT_EQ(m_impl.lastDialog->calls.back(), "Advance");
    } else {
      EXPECT_EQ(std::get<OrvIpcComm::Messages::Error>(advance), OrvIpcComm::Messages::Error::FunctionNotFound);
    }
  }
}
