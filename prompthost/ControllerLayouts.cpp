// The controller windows this program ships, each under its resource name.
#include <optional>

#include "dialogs-common/HostProtocol.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/ControllerArguments.h"
#include "prompthost-core/WindowDispatch.h"
#include "prompthost/CertificateSelectController.h"
#include "prompthost/ListSelectController.h"
#include "prompthost/ReinsertCardController.h"
#include "prompthost/SelectPKCS12Controller.h"
#include "prompthost/SignatureConfirmController.h"
#include "prompthost/WindowRegistry.h"

namespace PromptHost {
namespace {

namespace Window = OrvDialogs::HostProtocol::Window;

// Reads the arguments with `Read`; a refusal writes the window's answer (where it has one) with the values
// read so far; a window built afterwards gets the arguments.
template <typename Arguments, typename Controller>
class Layout : public ControllerLayout {
 public:
  using Reader = int (*)(Arguments&);
  using RefusalAnswer = std::optional<std::string> (*)(const Arguments&);

  // Both are plain function pointers, so only lambdas without captures fit, and what a refusal
  // answer needs must come from the arguments.
  Layout(Reader read, RefusalAnswer refusalAnswer) : m_read(read), m_refusalAnswer(refusalAnswer) {}

  // Has to run before language() and Create(), which use what it stored in m_arguments. An empty
  // optional from the refusal function means that nothing is written; the status is returned
  // either way.
  int processArgs() override {
    const int status = m_read(m_arguments);
    if (status != 0) {
      if (const std::optional<std::string> answer = m_refusalAnswer(m_arguments)) {
        AppUtils::writeToStdout(*answer);
      }
    }
    return status;
  }

  // Until processArgs has run, this is the language the argument struct starts with; after a
  // refusal it is whatever was read by then.
  int language() const override { return m_arguments.language; }

  // To be called once: the arguments are moved from, so a second controller could get an emptied
  // set. The caller receives a bare pointer.
  LayoutWindow* Create(AppDelegate& delegate) override {
    return new Controller(delegate, std::move(m_arguments));
  }

 private:
  Reader m_read;
  RefusalAnswer m_refusalAnswer;
  Arguments m_arguments;
};

// Gives back a factory and not a layout, so each call of it makes a Layout with arguments of its
// own. The parameter types are nested in Layout and cannot be deduced, which is why the callers
// spell out the template arguments; this is also what lets a lambda convert to the function
// pointer.
template <typename Arguments, typename Controller>
WindowRegistry::Factory LayoutOf(typename Layout<Arguments, Controller>::Reader read,
                                 typename Layout<Arguments, Controller>::RefusalAnswer refusalAnswer) {
  return [read, refusalAnswer] { return std::make_unique<Layout<Arguments, Controller>>(read, refusalAnswer); };
}

}  // namespace

WindowRegistry ControllerLayouts() {
  WindowRegistry layouts;
  layouts.Register(std::string(Window::kSignatureConfirm),
                   LayoutOf<SignatureConfirmArguments, SignatureConfirmController>(
                       ReadSignatureConfirmArguments, [](const SignatureConfirmArguments& arguments) {
                         // The optional is written out because a lambda converts to RefusalAnswer
                         // only when its return type is exactly an optional string.
                         return std::optional(SignatureConfirmAnswer(false, arguments.selectedCertIndex));
                       }));
  layouts.Register(std::string(Window::kCertificateSelect),
                   LayoutOf<CertificateSelectArguments, CertificateSelectController>(
                       ReadCertificateSelectArguments, [](const CertificateSelectArguments& arguments) {
                         // The same form of answer that CertificateSelectController gives at its
                         // end, here with the index as it stood when the reading was refused.
                         return std::optional(CertificateSelectAnswer(arguments.selectedCertIndex));
                       }));
  layouts.Register(std::string(kListSelectLayout), LayoutOf<ListSelectArguments, ListSelectController>(
                                     ReadListSelectArguments, [](const ListSelectArguments& arguments) {
                                       return std::optional(SelectItemAnswer(arguments.selectedEntryIndex));
                                     }));
  layouts.Register(std::string(Window::kSelectPKCS12), LayoutOf<SelectPKCS12Arguments, SelectPKCS12Controller>(
                                       ReadSelectPKCS12Arguments, [](const SelectPKCS12Arguments&) {
                                         return std::optional(SelectPKCS12Answer("", ""));
                                       }));
  // The card window never answers, not even a refusal.
  layouts.Register(std::string(Window::kReinsertCard), LayoutOf<ReinsertCardArguments, ReinsertCardController>(
                                       ReadReinsertCardArguments,
                                       [](const ReinsertCardArguments&) { return std::optional<std::string>(); }));
  return layouts;
}

}  // namespace PromptHost
