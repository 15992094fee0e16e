/*
 * Ties two stock-id buttons to their actions; neither handler calls Skip, so in a wxDialog the
 * built-in closing on wxID_OK and wxID_CANCEL does not run and the given action alone decides
 * whether the window ends.
 */
#include "prompthost/CancelOkRow.h"

#include <wx/button.h>

namespace PromptHost {

wxSizer* CancelOkRow(wxWindow* parent, const wxString& cancelLabel, std::function<void()> cancel,
                     std::function<void()> ok) {
  auto* btnCancel = new wxButton(parent, wxID_CANCEL, cancelLabel);
  auto* btnOk = new wxButton(parent, wxID_OK, "OK");
  btnOk->SetDefault();
  btnCancel->Bind(wxEVT_BUTTON, [cancel = std::move(cancel)](wxCommandEvent&) { cancel(); });
  btnOk->Bind(wxEVT_BUTTON, [ok = std::move(ok)](wxCommandEvent&) { ok(); });

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer();
  row->Add(btnCancel, wxSizerFlags().Border(wxRIGHT, parent->FromDIP(6)));
  row->Add(btnOk);
  return row;
}

}  // namespace PromptHost
