#include "prompthost/CertificateView.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <algorithm>
#include <array>

#include "prompthost-core/TextBounds.h"
#include "prompthost/Foreground.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kValueWidth = 520;
constexpr int kBorder = 12;
// A longer name or value scrolls in a box of that many lines.
constexpr int kHeadingLines = 2;
constexpr int kValueLines = 4;

// The field names in Czech, Slovak and English; any other language number shows English, as the
// string tables do.
using FieldNames = std::array<const char*, 9>;
constexpr FieldNames kCzechFieldNames{"Předmět",      "Vydavatel",     "Sériové číslo", "Platný od",  "Platný do",
                                      "Veřejný klíč", "Použití klíče", "Otisk SHA-256", "Otisk SHA-1"};
constexpr FieldNames kSlovakFieldNames{"Predmet",      "Vydavateľ",      "Sériové číslo",    "Platný od",     "Platný do",
                                       "Verejný kľúč", "Použitie kľúča", "Odtlačok SHA-256", "Odtlačok SHA-1"};
constexpr FieldNames kEnglishFieldNames{"Subject",    "Issuer",    "Serial number",       "Valid from",       "Valid to",
                                        "Public key", "Key usage", "SHA-256 fingerprint", "SHA-1 fingerprint"};

const FieldNames& FieldNamesIn(int language) {
  return language == 0 ? kCzechFieldNames : language == 1 ? kSlovakFieldNames : kEnglishFieldNames;
}

// A fingerprint has no spaces to wrap at: a SHA-256 one ("AB:CD:…", 32 groups) is cut into two lines of
// 16 groups so it never runs past the panel; a SHA-1 one (20 groups) stays on one line.
constexpr std::size_t kGroupsPerLine = 20;

std::string FingerprintLines(const std::string& fingerprint) {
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

CertificateDetailsPanel::CertificateDetailsPanel(wxWindow* parent, int language) : wxPanel(parent) {
  auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(12, 6)));
  grid->AddGrowableCol(1);
  const wxFont monospace(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
  // A SHA-1 fingerprint keeps to one line however large the desktop draws its fonts.
  int fingerprintWidth = 0;
  GetTextExtent(wxString('0', 3 * kGroupsPerLine - 1), &fingerprintWidth, nullptr, nullptr, nullptr, &monospace);
  const int valueWidth = std::max(FromDIP(kValueWidth), fingerprintWidth + 1);
  for (const char* name : FieldNamesIn(language)) {
    auto* label = new wxStaticText(this, wxID_ANY, FromUtf8(name));
    label->SetFont(label->GetFont().Bold());
    grid->Add(label, wxSizerFlags().Top());
    BoundedText& value = m_values.emplace_back(this, valueWidth, kValueLines);
    grid->Add(value.Sizer(), wxSizerFlags().Expand());
  }
  for (BoundedText* fingerprint : {&m_values[7], &m_values[8]}) {
    fingerprint->SetFont(monospace);
  }
  SetSizer(grid);
}

void CertificateDetailsPanel::ShowCertificate(const CertificateInfo& info) {
  const std::array<std::string, std::tuple_size_v<FieldNames>> texts{
      info.subject,   info.issuer,    info.serialNumber,      info.notBefore,      info.notAfter,
      info.publicKey, Joined(info.keyUsage), FingerprintLines(info.sha256Fingerprint),
      FingerprintLines(info.sha1Fingerprint)};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    m_values[i].SetText(texts[i].empty() ? "\u2014" : texts[i]);
  }
  Layout();
}

CertificateViewDialog::CertificateViewDialog(const CertificateInfo& info, int language)
    : wxDialog(nullptr, wxID_ANY, FromUtf8(CutText(info.subjectSummary, kLongestInlineText)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  BoundedText heading(this, FromDIP(kValueWidth), kHeadingLines);
  heading.SetFont(GetFont().Bold().Scaled(1.3f));
  heading.SetText(info.subjectSummary);
  auto* details = new CertificateDetailsPanel(this, language);
  details->ShowCertificate(info);
  auto* ok = new wxButton(this, wxID_OK);
  ok->SetDefault();

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(heading.Sizer(), wxSizerFlags().Border(wxALL, FromDIP(kBorder)));
  layout->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, FromDIP(kBorder)));
  layout->Add(details, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(kBorder)));
  layout->Add(ok, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorder)));
  SetSizerAndFit(layout);
  CentreOnScreen();
  BringToFrontWhenShown(*this, ok);
}

}  // namespace PromptHost
