// Every window this program opens, each under its "-window" name: how its arguments are read, what a
// refusal answers, its language, and how it is shown.
#include "prompthost/HostWindows.h"

#include <optional>
#include <string>

#include "dialogs-common/HostProtocol.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/ControllerArguments.h"
#include "prompthost-core/DialogArguments.h"
#include "prompthost/CertificateSelectController.h"
#include "prompthost/ListSelectController.h"
#include "prompthost/MyApplication.h"
#include "prompthost/ReinsertCardController.h"
#include "prompthost/SelectPKCS12Controller.h"
#include "prompthost/SignatureConfirmController.h"

namespace PromptHost {
namespace {

namespace Window = OrvDialogs::HostProtocol::Window;

// How one window is opened: its arguments read, its language, its showing.
template <typename Arguments>
struct WindowRecipe {
  // Fills the arguments and returns a status: zero accepts them, anything else is a refusal, which
  // is passed back unchanged.
  int (*read)(Arguments&);
  // The member that holds the window's language; null for the windows asked for without one.
  int Arguments::*language;
  // Opens the window and returns the exit status. The arguments are not const here because a
  // controller window moves them out.
  int (*show)(MyApplication&, Arguments&);
  // The answer a refusal writes, with the values read so far; null for the windows that answer none.
  std::string (*refusalAnswer)(const Arguments&) = nullptr;
};

// Carries one window through its run: readArguments fills m_arguments, language reads a member of
// it, and show uses it up. The order matters, since language and show both depend on what was
// read, and language has to be asked before show, which may leave the arguments moved from.
template <typename Arguments>
class ArgumentWindow final : public HostWindow {
 public:
  explicit ArgumentWindow(const WindowRecipe<Arguments>& recipe) : m_recipe(recipe) {}

  // A refusal is answered here, while the arguments are read, so the caller gets its answer line
  // without a window having been built. A window whose recipe has no refusalAnswer reports the
  // refusal by its status alone.
  int readArguments() override {
    const int status = m_recipe.read(m_arguments);
    if (status != 0 && m_recipe.refusalAnswer != nullptr) {
      AppUtils::writeToStdout(m_recipe.refusalAnswer(m_arguments));
    }
    return status;
  }

  std::optional<int> language() const override {
    // The pointer to member picks the field out of whichever argument type this window has, so
    // those types need no common base. No value means that the toolkit's texts follow the user's
    // own locale.
    return m_recipe.language == nullptr ? std::nullopt : std::optional(m_arguments.*m_recipe.language);
  }

  int show(MyApplication& application) override { return m_recipe.show(application, m_arguments); }

 private:
  WindowRecipe<Arguments> m_recipe;
  Arguments m_arguments;
};

template <typename Arguments>
WindowRegistry::Factory WindowOf(const WindowRecipe<Arguments>& recipe) {
  // The recipe is captured by copy: it is a temporary in HostWindows, gone once its registration
  // statement ends, so a reference would dangle. Each call makes a new window object with its own
  // arguments.
  return [recipe] { return std::make_unique<ArgumentWindow<Arguments>>(recipe); };
}

// A controller window gets the arguments read; the window belongs to the toolkit, the controller to the window.
template <typename Controller, typename Arguments>
int RunController(MyApplication& application, Arguments& arguments) {
  // Capturing by reference is enough because RunControllerWindow calls the builder before it
  // returns, and only once. After that the arguments are moved from, so show is good for one run.
  // If the constructor throws a standard exception, RunControllerWindow logs it and returns status
  // 7.
  return application.RunControllerWindow(
      [&arguments](AppDelegate& delegate) -> LayoutWindow* { return new Controller(delegate, std::move(arguments)); });
}

}  // namespace

// Adding a window takes one more registration here: a name, an argument type and a recipe. The
// recipe holds plain function pointers, so its lambdas cannot capture; they take what they need
// from the application and the arguments.
WindowRegistry HostWindows() {
  WindowRegistry windows;
  windows.Register(Window::kMessageBox,
                   WindowOf<MessageBoxArguments>({
                       .read = ReadMessageBoxArguments,
                       .language = nullptr,
                       .show =
                           [](MyApplication& application, MessageBoxArguments& arguments) {
                             return application.DisplayMessageBox(arguments.message, arguments.info, arguments.icon);
                           },
                   }));
  windows.Register(Window::kYesNoDialog,
                   WindowOf<YesNoDialogArguments>({
                       .read = ReadYesNoDialogArguments,
                       .language = &YesNoDialogArguments::language,
                       .show =
                           [](MyApplication& application, YesNoDialogArguments& arguments) {
                             // The language is needed twice: the recipe's member steers the
                             // toolkit's own texts, this argument the labels of the yes and no
                             // buttons.
                             return application.DisplayYesNoDialog(arguments.language, arguments.message,
                                                                   arguments.info, arguments.button);
                           },
                   }));
  // Both file windows share one argument type but have their own readers. This one passes no
  // defaultFileName on, so the dialog starts with an empty one.
  windows.Register(Window::kFileOpen,
                   WindowOf<FileDialogArguments>({
                       .read = ReadFileOpenArguments,
                       .language = &FileDialogArguments::language,
                       .show =
                           [](MyApplication& application, FileDialogArguments& arguments) {
                             return application.DisplayFileOpenDialog(arguments.language, arguments.title,
                                                                      arguments.filter);
                           },
                   }));
  windows.Register(Window::kFileSave,
                   WindowOf<FileDialogArguments>({
                       .read = ReadFileSaveArguments,
                       .language = &FileDialogArguments::language,
                       .show =
                           [](MyApplication& application, FileDialogArguments& arguments) {
                             return application.DisplayFileSaveDialog(arguments.language, arguments.title,
                                                                      arguments.filter, arguments.defaultFileName);
                           },
                   }));
  windows.Register(
      Window::kDisplayCert,
      WindowOf<CertificateViewArguments>({
          .read = ReadCertificateViewArguments,
          .language = nullptr,
          .show = [](MyApplication& application,
                     CertificateViewArguments& arguments) { return application.DisplayCertificate(arguments.der); },
      }));
  windows.Register(Window::kSignatureConfirm,
                   WindowOf<SignatureConfirmArguments>({
                       .read = ReadSignatureConfirmArguments,
                       .language = &SignatureConfirmArguments::language,
                       .show = RunController<SignatureConfirmController, SignatureConfirmArguments>,
                       .refusalAnswer =
                           [](const SignatureConfirmArguments& arguments) {
                             // A refusal counts as not confirmed and repeats the certificate index
                             // as it stood when reading stopped.
                             return SignatureConfirmAnswer(false, arguments.selectedCertIndex);
                           },
                   }));
  windows.Register(Window::kCertificateSelect,
                   WindowOf<CertificateSelectArguments>({
                       .read = ReadCertificateSelectArguments,
                       .language = &CertificateSelectArguments::language,
                       .show = RunController<CertificateSelectController, CertificateSelectArguments>,
                       .refusalAnswer =
                           [](const CertificateSelectArguments& arguments) {
                             return CertificateSelectAnswer(arguments.selectedCertIndex);
                           },
                   }));
  windows.Register(
      Window::kSelectItem,
      WindowOf<ListSelectArguments>({
          .read = ReadListSelectArguments,
          .language = &ListSelectArguments::language,
          .show = RunController<ListSelectController, ListSelectArguments>,
          .refusalAnswer =
              [](const ListSelectArguments& arguments) { return SelectItemAnswer(arguments.selectedEntryIndex); },
      }));
  // The refusal answer is two empty texts: unlike the selection windows above, it repeats nothing
  // of what was read.
  windows.Register(Window::kSelectPKCS12,
                   WindowOf<SelectPKCS12Arguments>({
                       .read = ReadSelectPKCS12Arguments,
                       .language = &SelectPKCS12Arguments::language,
                       .show = RunController<SelectPKCS12Controller, SelectPKCS12Arguments>,
                       .refusalAnswer = [](const SelectPKCS12Arguments&) { return SelectPKCS12Answer("", ""); },
                   }));
  // The card window never answers, not even a refusal.
  windows.Register(Window::kReinsertCard,
                   WindowOf<ReinsertCardArguments>({
                       .read = ReadReinsertCardArguments,
                       .language = &ReinsertCardArguments::language,
                       .show = RunController<ReinsertCardController, ReinsertCardArguments>,
                   }));
  return windows;
}

}  // namespace PromptHost
