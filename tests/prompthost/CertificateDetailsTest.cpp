/*
 * Shows a certificate's details in a real frame and checks that the SHA-1 fingerprint is neither
 * wrapped nor cut off. The frame is fitted to the panel and painted first, so the sizes measured
 * are those of the finished layout.
 */
#include "prompthost/CertificateView.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "WxTestSupport.h"


namespace PromptHost {
namespace {

// Twenty bytes with colons between them: 59 characters without a space.
constexpr char kSha1[] = "CA:BD:2A:79:A1:07:6A:31:F2:1D:25:36:35:CB:03:9D:43:29:A5:E8";

wxStaticText* LabelShowing(wxWindow* parent, const wxString& start) {
  for (wxWindow* child : parent->GetChildren()) {
    auto* label = wxDynamicCast(child, wxStaticText);
    if (label && label->IsShown() && label->GetLabelText().StartsWith(start)) return label;
  }
  return nullptr;
}

}  // namespace

// Also run with the desktop's fonts drawn half as large again (see CMakeLists.txt).
TEST(CertificateDetails, ASha1FingerprintStaysOnOneLineAndWhole) {
  auto frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "certificate details");
  auto* panel = new CertificateDetailsPanel(frame.get(), 2);
  CertificateInfo info;
  info.sha1Fingerprint = kSha1;
  panel->ShowCertificate(info);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(panel, wxSizerFlags(1).Expand());
  frame->SetSizerAndFit(sizer);
  frame->Show();
  ASSERT_TRUE(OrvTest::WaitUntilPainted(*frame));

  wxStaticText* sha1 = LabelShowing(panel, "CA:BD");
  ASSERT_TRUE(sha1);
  EXPECT_EQ(sha1->GetLabelText(), kSha1);
  // The label's text alone would not reveal clipping, so its width is held against the width the
  // text needs in its font.
  EXPECT_GE(sha1->GetSize().x, sha1->GetTextExtent(kSha1).x);
}

}  // namespace PromptHost
