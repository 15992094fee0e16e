#include "prompthost/CertificateView.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <array>

#include "prompthost/Foreground.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kValueWidth = 520;
constexpr int kBorder = 12;

// The certificate's fields are named the same in every language, as the certificate itself is.
constexpr std::array kFieldNames{"Subject",    "Issuer",    "Serial number",       "Valid from",       "Valid to",
                                 "Public key", "Key usage", "SHA-256 fingerprint", "SHA-1 fingerprint"};

// A fingerprint has no spaces to wrap at: a SHA-256 one ("AB:CD:…", 32 groups) is cut into two lines of
// 16 groups so it never runs past the panel; a SHA-1 one (20 groups) stays on one line.
std::string FingerprintLines(const std::string& fingerprint) {
  constexpr std::size_t kGroupsPerLine = 20;
  const std::size_t groups = (fingerprint.size() + 1) / 3;
  if (groups <= kGroupsPerLine) {
    return fingerprint;
  }
  const std::size_t lines = (groups + kGroupsPerLine - 1) / kGroupsPerLine;
  const std::size_t perLine = (groups + lines - 1) / lines;
  std::string text = fingerprint;
  for (std::size_t group = perLine; group < groups; group += perLine) {
    text[group * 3 - 1] = '\n';  // the colon that ends the line's last group
  }
  return text;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    text += (text.empty() ? "" : ", ") + part;
  }
  return text;
}

}  // namespace

CertificateDetailsPanel::CertificateDetailsPanel(wxWindow* parent) : wxPanel(parent) {
  auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(12, 6)));
  grid->AddGrowableCol(1);
  const wxFont monospace(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
  for (const char* name : kFieldNames) {
    auto* label = new wxStaticText(this, wxID_ANY, name);
    label->SetFont(label->GetFont().Bold());
    grid->Add(label, wxSizerFlags().Top());
    auto* value = new wxStaticText(this, wxID_ANY, wxEmptyString);
    grid->Add(value, wxSizerFlags().Expand());
    m_values.push_back(value);
  }
  for (wxStaticText* fingerprint : {m_values[7], m_values[8]}) {
    fingerprint->SetFont(monospace);
  }
  SetSizer(grid);
}

void CertificateDetailsPanel::ShowCertificate(const CertificateInfo& info) {
  const std::array<std::string, kFieldNames.size()> texts{
      info.subject,   info.issuer,    info.serialNumber,      info.notBefore,      info.notAfter,
      info.publicKey, Joined(info.keyUsage), FingerprintLines(info.sha256Fingerprint),
      FingerprintLines(info.sha1Fingerprint)};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    m_values[i]->SetLabelText(texts[i].empty() ? wxString(L"\u2014") : FromUtf8(texts[i]));
    m_values[i]->Wrap(FromDIP(kValueWidth));
  }
  Layout();
}

CertificateViewDialog::CertificateViewDialog(const CertificateInfo& info)
    : wxDialog(nullptr, wxID_ANY, FromUtf8(info.subjectSummary), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  auto* heading = new wxStaticText(this, wxID_ANY, FromUtf8(info.subjectSummary));
  heading->SetFont(heading->GetFont().Bold().Scaled(1.3f));
  auto* details = new CertificateDetailsPanel(this);
  details->ShowCertificate(info);
  auto* ok = new wxButton(this, wxID_OK);
  ok->SetDefault();

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(heading, wxSizerFlags().Border(wxALL, FromDIP(kBorder)));
  layout->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, FromDIP(kBorder)));
  layout->Add(details, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(kBorder)));
  layout->Add(ok, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorder)));
  SetSizerAndFit(layout);
  CentreOnScreen();
  BringToFrontWhenShown(*this, ok);
}

}  // namespace PromptHost
