/*
 * Maps a window name to its target by walking a fixed table from the top and returning a copy of
 * the first row that matches. The rows are built at compile time, so the layout name in a returned
 * target points to constant data and outlives the call.
 */
#include "prompthost-core/WindowDispatch.h"

#include <array>

#include "dialogs-common/HostProtocol.h"

namespace PromptHost {
namespace {

namespace Window = OrvDialogs::HostProtocol::Window;

struct NamedTarget {
  std::string_view name;
  WindowTarget target;
};

constexpr std::array kTargets{
    // A controller window's layout has the window's name, but for the item list.
    NamedTarget{Window::kReinsertCard, {WindowKind::Controller, Window::kReinsertCard, false}},
    NamedTarget{Window::kCertificateSelect, {WindowKind::Controller, Window::kCertificateSelect, false}},
    NamedTarget{Window::kSignatureConfirm, {WindowKind::Controller, Window::kSignatureConfirm, false}},
    NamedTarget{Window::kSelectItem, {WindowKind::Controller, kListSelectLayout, false}},
    NamedTarget{Window::kSelectPKCS12, {WindowKind::Controller, Window::kSelectPKCS12, true}},
    NamedTarget{Window::kDisplayCert, {WindowKind::DisplayCert, {}, false}},
    NamedTarget{Window::kMessageBox, {WindowKind::MessageBox, {}, false}},
    NamedTarget{Window::kYesNoDialog, {WindowKind::YesNoDialog, {}, false}},
    NamedTarget{Window::kFileOpen, {WindowKind::FileOpen, {}, false}},
    NamedTarget{Window::kFileSave, {WindowKind::FileSave, {}, false}},
};

}  // namespace

WindowTarget ResolveWindow(std::string_view windowName) {
  for (const NamedTarget& entry : kTargets) {
    if (entry.name == windowName) {
      return entry.target;
    }
  }
  // A name with no row gets the default target: WindowKind::Unknown, an empty layout name and
  // withoutFocusedControl false.
  return {};
}

}  // namespace PromptHost
