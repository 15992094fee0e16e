#include "prompthost-core/WindowDispatch.h"

#include <array>

namespace PromptHost {
namespace {

struct NamedTarget {
  std::string_view name;
  WindowTarget target;
};

constexpr std::array kTargets{
    NamedTarget{"ReinsertCard", {WindowKind::Controller, "ReinsertCard", false}},
    NamedTarget{"CertificateSelect", {WindowKind::Controller, "CertificateSelect", false}},
    NamedTarget{"SignatureConfirm", {WindowKind::Controller, "SignatureConfirm", false}},
    NamedTarget{"SelectItem", {WindowKind::Controller, "ListSelect", false}},
    NamedTarget{"SelectPKCS12", {WindowKind::Controller, "SelectPKCS12", true}},
    NamedTarget{"DisplayCert", {WindowKind::DisplayCert, {}, false}},
    NamedTarget{"MessageBox", {WindowKind::MessageBox, {}, false}},
    NamedTarget{"YesNoDialog", {WindowKind::YesNoDialog, {}, false}},
    NamedTarget{"FileOpen", {WindowKind::FileOpen, {}, false}},
    NamedTarget{"FileSave", {WindowKind::FileSave, {}, false}},
};

}  // namespace

WindowTarget ResolveWindow(std::string_view windowName) {
  for (const NamedTarget& entry : kTargets) {
    if (entry.name == windowName) {
      return entry.target;
    }
  }
  return {};
}

}  // namespace PromptHost
