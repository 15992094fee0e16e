/*
 * Lets the user pick one certificate from a table and shows the details of the selected one. A
 * subclass calls setCertificates, then loadCerts to fill the rows, then selectCurrentRow; after
 * that a row change moves m_selectedCertIndex and reads the details again. OK, Cancel, the close
 * box and a certificate that cannot be read all lead to the subclass's closeSheet, and a cancel or
 * an error puts its status into m_lastErr beforehand.
 */
#include "prompthost/CertificateSelectDialog.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "dialogs-common/Status.h"
#include "prompthost-core/CertificateChoice.h"
#include "prompthost-core/TextBounds.h"
#include "prompthost/CancelOkRow.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kBorder = 12;
// Wide enough for long holder names beside their validity, and for the details below.
constexpr int kTableWidth = 840;
constexpr int kTableHeight = 150;
constexpr int kHolderColumnWidth = 560;
constexpr int kDetailHeight = 290;

wxString Text(const AppStrings& strings, std::string_view key) { return FromUtf8(strings.getString(key).value_or("")); }

}  // namespace

CertificateSelectDialog::CertificateSelectDialog(wxWindow* parent, const AppStrings& strings)
    : wxDialog(parent, wxID_ANY, Text(strings, "titleSelectCert"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* lblChooseCert = new wxStaticText(this, wxID_ANY, Text(strings, "selectCert"));
  lblChooseCert->SetFont(lblChooseCert->GetFont().Bold());

  m_tableView = new TextTable(this, FromDIP(wxSize(kTableWidth, kTableHeight)), true);
  m_tableView->AddTextColumn(Text(strings, "cnTitle"), FromDIP(kHolderColumnWidth));
  // 840 - 560 - 30 leaves 250 for this column, so the two columns together stay 30 narrower than
  // the table.
  m_tableView->AddTextColumn(Text(strings, "notAfterTitle"), FromDIP(kTableWidth - kHolderColumnWidth - 30));
  m_tableView->LabelledBy(*lblChooseCert);

  auto* boxDetail = new wxStaticBoxSizer(wxVERTICAL, this, Text(strings, "certDetail"));
  auto* vSelectedCert = new wxScrolledWindow(boxDetail->GetStaticBox(), wxID_ANY, wxDefaultPosition,
                                             FromDIP(wxSize(kTableWidth - 20, kDetailHeight)));
  vSelectedCert->SetScrollRate(FromDIP(10), FromDIP(10));
  m_details = new CertificateDetailsPanel(vSelectedCert, strings.language());
  auto* scrolled = new wxBoxSizer(wxVERTICAL);
  scrolled->Add(m_details, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(4)));
  vSelectedCert->SetSizer(scrolled);
  boxDetail->Add(vSelectedCert, wxSizerFlags(1).Expand());

  wxSizer* buttons = CancelOkRow(this, Text(strings, "cancel"), [this] { cancel(); }, [this] { ok(); });

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(lblChooseCert, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(kBorder)));
  layout->Add(m_tableView, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(kBorder)));
  layout->Add(boxDetail, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, FromDIP(kBorder)));
  layout->Add(buttons, wxSizerFlags().Expand().Border(wxALL, FromDIP(kBorder)));
  SetSizerAndFit(layout);

  // A click into the empty area selects no row and keeps the choice.
  m_tableView->OnRowSelected([this](unsigned row) {
    m_selectedCertIndex = row;
    refreshCertDetail();
  });
  // Activating a row goes through ok() and not straight to closeSheet, so the accept guard holds
  // for it as for the button.
  m_tableView->OnRowActivated([this] { ok(); });
  // The event is neither skipped nor followed by Destroy here: how the window goes is left to
  // closeSheet.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { cancel(); });
  // FindWindow needs the OK button to exist, so this comes after CancelOkRow.
  m_acceptGuard = std::make_unique<AcceptGuard>(*this, FindWindow(wxID_OK));
}

// Leaves the table as it is: its rows come from the last loadCerts, and a row number is used as an
// index into m_certs, so a list set without reloading must keep the same order.
void CertificateSelectDialog::setCertificates(std::vector<OrvDialogs::Certificate> certs,
                                              std::uint32_t selectedCertIndex) {
  m_certs = std::move(certs);
  m_selectedCertIndex = selectedCertIndex;
}

bool CertificateSelectDialog::loadCerts() {
  m_tableContents.clear();
  const int status = LoadCertificateRows(m_certs, m_tableContents);
  m_tableView->SetRows(static_cast<unsigned>(m_tableContents.size()), [this](unsigned row, unsigned column) {
    const CertificateRow& certificate = m_tableContents[row];
    return FromUtf8(CutText(column == 0 ? certificate.cn : certificate.notAfter, kLongestInlineText));
  });
  m_rowsLoaded = true;
  if (status != 0) {
    raiseError(status);
    return false;
  }
  return true;
}

bool CertificateSelectDialog::selectCurrentRow() {
  m_tableView->SelectRow(m_selectedCertIndex);
  m_tableView->SetFocus();
  return refreshCertDetail();
}

bool CertificateSelectDialog::refreshCertDetail() {
  // Also catches an empty list and an index the caller passed too high: with 3 certificates, 2 is
  // the last one accepted.
  if (m_selectedCertIndex >= m_certs.size()) {
    raiseError(static_cast<std::int32_t>(OrvDialogs::Status::kCertificateWithoutData));
    return false;
  }
  CertificateInfo info;
  if (const int status = ReadChosenCertificate(m_certs[m_selectedCertIndex], info); status != 0) {
    raiseError(status);
    return false;
  }
  m_details->ShowCertificate(info);
  // The new texts can change the panel's height; FitInside gives the scrolled window the matching
  // virtual size, without which the scrollbars would keep the former one.
  m_details->GetParent()->FitInside();
  return true;
}

// The status is stored first because closeSheet of both certificate windows hands m_lastErr on.
void CertificateSelectDialog::raiseError(std::int32_t status) {
  m_lastErr = status;
  closeSheet(0);
}

void CertificateSelectDialog::ok() {
  if (m_acceptGuard->Armed()) {
    closeSheet(1);
  }
}

void CertificateSelectDialog::cancel() {
  m_lastErr = static_cast<std::int32_t>(OrvDialogs::Status::kCancelled);
  closeSheet(0);
}

}  // namespace PromptHost
