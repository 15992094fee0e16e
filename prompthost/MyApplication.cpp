/*
 * Runs the windows and turns each outcome into an answer and an exit status. The simple dialogs
 * check their arguments, then show themselves modally inside AnsweringOnException, which supplies
 * an answer if something throws. Controller windows go through RunControllerWindow instead: it
 * builds the window, registers it with the delegate, runs the main loop while standard input is
 * passed to the delegate, and takes the final status from there. Both ways need the toolkit to be
 * started already.
 */
#include "prompthost/MyApplication.h"

#include <limits.h>
#include <unistd.h>

#include <wx/filedlg.h>
#include <wx/stockitem.h>

#include <array>
#include <memory>

#include "controls/WindowSystem.h"
#include "dialogs-common/HostProtocol.h"
#include "dialogs-common/Status.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/AppStrings.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/CertificateInfo.h"
#include "prompthost-core/FileTypes.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/StdinListener.h"
#include "prompthost-core/TextBounds.h"
#include "prompthost/AlertDialog.h"
#include "prompthost/CertificateView.h"
#include "prompthost/FilePanels.h"
#include "prompthost/Foreground.h"
#include "prompthost/RecentFiles.h"
#include "prompthost/WindowSystem.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

using namespace OrvDialogs;

constexpr int kLastIcon = 2;
constexpr int kLastButton = 1;
// Indexed by the caller's icon number, so the order is part of the interface and kLastIcon must
// stay the last index: icon 2 gives AlertIcon::Error.
constexpr std::array kAlertIcons{AlertIcon::Information, AlertIcon::Warning, AlertIcon::Error};

// A failure inside a dialog is logged with the call stack; the dialog still answers, with status 7.
template <typename Body, typename FailureAnswer>
int AnsweringOnException(Body&& body, FailureAnswer&& failureAnswer) {
  // The bodies write their answer as the last step before they return. Keep it so: an exception
  // thrown after that write would add the failure answer as a second one.
  try {
    return static_cast<int>(body());
  } catch (const std::exception& error) {
    HostLog::LogException(error.what());
  } catch (...) {
    HostLog::LogException("unknown exception");
  }
  AppUtils::writeToStdout(failureAnswer());
  return static_cast<int>(Status::kFailure);
}

std::string Text(const AppStrings& strings, std::string_view key) { return strings.getString(key).value_or(""); }

int RunFileDialog(std::string_view window, long style, int language, const std::string& title,
                  const std::string& filter, const std::string& defaultFileName) {
  return AnsweringOnException(
      [&] {
        const FileTypes types = getFileTypesFromString(filter);
        // Has to come before the dialog is made: the toolkit creates its recent-files manager
        // once, with the file name that is the default at that moment.
        KeepPathsOutOfRecentFiles();
        wxFileDialog dialog(nullptr, FromUtf8(CutText(title, kLongestInlineText)), wxEmptyString,
                            FromUtf8(ProposedFileText(defaultFileName, NAME_MAX)),
                            FromUtf8(types ? FileDialogWildcard(*types) : std::string()), style);
        const bool save = (style & wxFD_SAVE) != 0;
        if (save) {
          ConfirmOverwritingFinalPath(dialog, types, language);
        } else if (types && types->size() > kMostPanelExtensions) {
          RefuseOtherTypes(dialog, *types);
        }
        // The toolkit's file chooser presents itself and focuses its own controls.
        std::string path;
        // Stays cancelled unless the dialog returns OK, so a dismissed panel still writes an
        // answer, with an empty path.
        std::int64_t status = Status::kCancelled;
        if (ShowModalOrCancel(dialog, wxID_CANCEL) == wxID_OK) {
          // A save path is worked out from the dialog and the file types, since the name typed may
          // differ from the final one; an open path is taken as chosen.
          path = save ? FinalSavePath(dialog, types) : ToUtf8(dialog.GetPath());
          status = Status::kOk;
        }
        AppUtils::writeToStdout(FileDialogAnswer(window, path));
        return status;
      },
      [window] { return FileDialogAnswer(window, ""); });
}

}  // namespace

int MyApplication::DisplayMessageBox(const std::string& message, const std::string& info, int icon) {
  // Refused values end here with a status and no answer line. The range check also guards the
  // index into kAlertIcons: -1 or 3 does not get that far.
  if (message.empty() || icon < 0 || icon > kLastIcon) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  return AnsweringOnException(
      [&] {
        AlertDialog alert(kAlertIcons[static_cast<std::size_t>(icon)], message, info,
                          {{wxGetStockLabel(wxID_OK), wxID_OK}}, wxID_OK);
        ShowModalOrCancel(alert, wxID_OK);
        AppUtils::writeToStdout(MessageBoxAnswer());
        return Status::kOk;
      },
      MessageBoxAnswer);
}

int MyApplication::DisplayYesNoDialog(int language, const std::string& message, const std::string& info, int button) {
  if (message.empty() || button < 0 || button > kLastButton) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  return AnsweringOnException(
      [&] {
        AppStrings strings;
        strings.setLanguage(language);
        const AlertButton yes{FromUtf8(Text(strings, "yes")), wxID_YES};
        const AlertButton no{FromUtf8(Text(strings, "no")), wxID_NO};
        // Escape and the close box say no, the safe answer.
        AlertDialog alert(AlertIcon::Question, message, info,
                          button == 0 ? std::vector{yes, no} : std::vector{no, yes}, wxID_NO);
        // Compared by button id, not by position, so the swapped order for button 1 leaves the
        // meaning alone. Any result other than yes counts as no.
        const bool answeredYes = ShowModalOrCancel(alert, wxID_NO) == wxID_YES;
        AppUtils::writeToStdout(YesNoDialogAnswer(answeredYes));
        return Status::kOk;
      },
      [] { return YesNoDialogAnswer(false); });
}

int MyApplication::DisplayFileOpenDialog(int language, const std::string& title, const std::string& filter) {
  if (title.empty()) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  return RunFileDialog(HostProtocol::Window::kFileOpen, wxFD_OPEN | wxFD_FILE_MUST_EXIST, language, title, filter, {});
}

int MyApplication::DisplayFileSaveDialog(int language, const std::string& title, const std::string& filter,
                                         const std::string& defaultFileName) {
  if (title.empty()) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  // Not the toolkit's overwrite prompt: the panel asks about the path with its extension.
  return RunFileDialog(HostProtocol::Window::kFileSave, wxFD_SAVE, language, title, filter, defaultFileName);
}

int MyApplication::DisplayCertificate(const std::vector<unsigned char>& der) {
  if (der.empty()) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  return AnsweringOnException(
      [&] {
        if (const std::optional<CertificateInfo> info = ReadCertificateInfo(der)) {
          // The window is asked for without a language: its field names are in English.
          constexpr int kEnglish = 2;
          CertificateViewDialog view(*info, kEnglish);
          ShowModalOrCancel(view, wxID_OK);
        } else {
          HostLog::LogLine("The certificate data could not be read; nothing is shown.");
        }
        AppUtils::writeToStdout(DisplayCertAnswer());
        return Status::kOk;
      },
      DisplayCertAnswer);
}

int MyApplication::RunControllerWindow(const std::function<LayoutWindow*(AppDelegate&)>& build) {
  LayoutWindow* controller = nullptr;
  try {
    // The controller may close itself inside its constructor; it is then still returned, but its
    // window() is null.
    controller = build(m_delegate);
  } catch (const std::exception& error) {
    HostLog::LogException(error.what());
  }
  if (controller == nullptr) {
    HostLog::LogLine(kNoControllerLogLine);
    return static_cast<int>(Status::kFailure);
  }
  // A window that closed while it was being set up (a certificate it cannot show) has already answered.
  if (wxTopLevelWindow* window = controller->window(); window != nullptr && !controller->closedByTheCaller() &&
                                                       !OrvSignerDlg::wxExtensions::DisplayHasInputDevices()) {
    // No one could answer it: it ends as its close box ends it.
    HostLog::LogLine(kNoInputDevicesLogLine);
    // Set before Close, because the controller clears the delegate's window when it goes. The
    // other way round, the delegate would be left pointing at a window that has ended.
    m_delegate.setWindow(controller);
    // The close event takes the controller's usual way out: the list window, for one, runs cancel
    // and ends with kCancelled. The main loop is not entered on this path.
    window->Close();
  } else if (window != nullptr) {
    m_delegate.setWindow(controller);
    // Bound before Show, because it acts on the show event which that call sends.
    BringToFrontWhenShown(*window, controller->initialFocus());
    window->Show();
    controller->removeFocusFromControls();
    // Each read is handed to the main thread, where the window lives.
    const StdinListener listener(STDIN_FILENO, [this](std::optional<std::string> data) {
      CallAfter([this, data = std::move(data)] { m_delegate.stdinDataAvailable(data); });
    });
    // Blocks while the window is open. The listener is local to this block, so it is destroyed
    // after the loop ends and before the delegate is asked for the status.
    MainLoop();
  }
  // Reached whether the window ran, was closed unseen or had ended during its setup; the status
  // comes from the delegate in each case.
  return m_delegate.applicationWillTerminate();
}

}  // namespace PromptHost
