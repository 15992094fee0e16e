#include <gtest/gtest.h>

#include "prompthost-core/WindowDispatch.h"

namespace {

using namespace PromptHost;

TEST(WindowDispatch, NamesOpenTheirWindowOrLayout) {
  struct Case {
    const char* name;
    WindowKind kind;
    const char* resource;
    bool withoutFocusedControl;
  };
  for (const Case& c : {Case{"ReinsertCard", WindowKind::Controller, "ReinsertCard", false},
                        Case{"CertificateSelect", WindowKind::Controller, "CertificateSelect", false},
                        Case{"SignatureConfirm", WindowKind::Controller, "SignatureConfirm", false},
                        Case{"SelectItem", WindowKind::Controller, "ListSelect", false},
                        Case{"SelectPKCS12", WindowKind::Controller, "SelectPKCS12", true},
                        Case{"DisplayCert", WindowKind::DisplayCert, "", false},
                        Case{"MessageBox", WindowKind::MessageBox, "", false},
                        Case{"YesNoDialog", WindowKind::YesNoDialog, "", false},
                        Case{"FileOpen", WindowKind::FileOpen, "", false},
                        Case{"FileSave", WindowKind::FileSave, "", false},
                        Case{"ListSelect", WindowKind::Unknown, "", false},
                        Case{"CertificateSelect2", WindowKind::Unknown, "", false},
                        Case{"messagebox", WindowKind::Unknown, "", false},
                        Case{"MessageBox ", WindowKind::Unknown, "", false}}) {
    SCOPED_TRACE(c.name);
    const WindowTarget target = ResolveWindow(c.name);
    EXPECT_EQ(target.kind, c.kind);
    EXPECT_EQ(target.resourceName, c.resource);
    EXPECT_EQ(target.withoutFocusedControl, c.withoutFocusedControl);
  }
}

}  // namespace
