/*
 * Shows a list of texts in a dialog and answers with the index of the chosen row. The constructor
 * builds the controls, fills the table and only then connects its events; from there each
 * selection is stored straight in the arguments. OK, a row's activation, Cancel and the close box
 * all finish in closeSheet, which hands the status and the answer to ControllerEnd.
 */
#include "prompthost/ListSelectController.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs-common/Status.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/TextBounds.h"
#include "prompthost/CancelOkRow.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kBorder = 12;
constexpr int kListWidth = 420;
constexpr int kListHeight = 200;

}  // namespace

ListSelectController::ListSelectController(AppDelegate& delegate, ListSelectArguments arguments)
    : wxDialog(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      ControllerEnd(*this, delegate),
      m_arguments(std::move(arguments)) {
  // Has to precede the first use of text, which looks its strings up in this language.
  m_appStrings.setLanguage(m_arguments.language);
  const auto text = [this](std::string_view key) { return FromUtf8(m_appStrings.getString(key).value_or("")); };
  SetTitle(text("titleSelectItem"));

  auto* lblChooseItem = new wxStaticText(this, wxID_ANY, text("selectItem"));
  lblChooseItem->SetFont(lblChooseItem->GetFont().Bold());
  m_tableView = new TextTable(this, FromDIP(wxSize(kListWidth, kListHeight)), false);
  m_tableView->AddTextColumn(text("selectItem"), FromDIP(kListWidth - 30));
  m_tableView->LabelledBy(*lblChooseItem);
  wxSizer* buttons = CancelOkRow(this, text("cancel"), [this] { cancel(); }, [this] { ok(); });

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(lblChooseItem, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(kBorder)));
  layout->Add(m_tableView, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(kBorder)));
  layout->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorder)));
  SetSizerAndFit(layout);

  loadItems();
  // Connected after loadItems, so the preselection made there does not come back through this
  // handler.
  m_tableView->OnRowSelected([this](unsigned row) { m_arguments.selectedEntryIndex = row; });
  m_tableView->OnRowActivated([this] { ok(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { cancel(); });
  CentreOnScreen();
}

void ListSelectController::loadItems() {
  m_tableView->SetRows(static_cast<unsigned>(m_arguments.items.size()), [this](unsigned row, unsigned) {
    // Only the displayed text is cut; the answer is an index, so long items stay distinct in it.
    // The column number is ignored because the table has a single column.
    return FromUtf8(CutText(m_arguments.items[row], kLongestInlineText));
  });
  m_tableView->SelectRow(m_arguments.selectedEntryIndex);
}

void ListSelectController::ok() { closeSheet(); }

void ListSelectController::cancel() {
  // Only the status marks a cancel: the answer still carries the index of the row selected last.
  m_lastErr = static_cast<std::int32_t>(OrvDialogs::Status::kCancelled);
  closeSheet();
}

void ListSelectController::closeSheet() {
  end(m_lastErr, [this] { return SelectItemAnswer(m_arguments.selectedEntryIndex); });
}

}  // namespace PromptHost
