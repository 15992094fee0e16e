#include "prompthost/TextTable.h"

#include <gtk/gtk.h>

#include <utility>

namespace PromptHost {

class TextTable::Rows : public wxDataViewVirtualListModel {
 public:
  void Set(unsigned count, CellText text) {
    m_text = std::move(text);
    Reset(count);
  }

  void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override {
    value = m_text ? m_text(row, column) : wxString();
  }
  bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }

 private:
  CellText m_text;
};

TextTable::TextTable(wxWindow* parent, const wxSize& size, bool header)
    : wxDataViewCtrl(parent, wxID_ANY, wxDefaultPosition, size,
                     wxDV_SINGLE | wxBORDER_THEME | (header ? 0 : wxDV_NO_HEADER)),
      m_rows(new Rows),
      m_restoreChoice(this) {
  AssociateModel(m_rows.get());
  // Every row is one line high: the tree view then measures one row instead of all of them.
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(GtkGetTreeView()), TRUE);
  // The keyboard goes to the list itself, not to the unnamed scroll pane around it, which a screen reader
  // would otherwise offer as a stop of its own.
  gtk_widget_set_can_focus(GetHandle(), FALSE);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (!SelectedRow() && m_chosen) {
      SelectRow(*m_chosen);
    }
  });
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) {
    if (m_selecting) {
      return;
    }
    if (const std::optional<unsigned> row = SelectedRow()) {
      m_chosen = *row;
      if (m_selected) {
        m_selected(*row);
      }
      return;
    }
    // Nothing selected (a click into empty space, a typed search that found nothing): the chosen row stays
    // chosen, and is shown and announced as such again. Not at once: a search selects what it finds after
    // this.
    m_restoreChoice.StartOnce(1);
  });
}

TextTable::~TextTable() = default;

void TextTable::AddTextColumn(const wxString& title, int width) {
  AppendTextColumn(title, GetColumnCount(), wxDATAVIEW_CELL_INERT, width, wxALIGN_LEFT, 0);
}

void TextTable::SetRows(unsigned count, CellText text) { m_rows->Set(count, std::move(text)); }

unsigned TextTable::RowCount() const { return m_rows->GetCount(); }

void TextTable::SelectRow(unsigned row) {
  if (row >= RowCount()) {
    return;
  }
  const wxDataViewItem item = m_rows->GetItem(row);
  m_chosen = row;
  m_selecting = true;
  // The keyboard's row first: in a single-selection list, moving it selects it as well.
  SetCurrentItem(item);
  Select(item);
  EnsureVisible(item);
  m_selecting = false;
}

std::optional<unsigned> TextTable::SelectedRow() const {
  const wxDataViewItem item = GetSelection();
  if (!item.IsOk()) {
    return std::nullopt;
  }
  return m_rows->GetRow(item);
}

void TextTable::OnRowSelected(std::function<void(unsigned row)> selected) { m_selected = std::move(selected); }

void TextTable::OnRowActivated(std::function<void()> activated) {
  Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [activated = std::move(activated)](wxDataViewEvent& event) {
    if (event.GetItem().IsOk()) {
      activated();
    }
  });
}

void TextTable::LabelledBy(wxStaticText& label) {
  AtkObject* table = gtk_widget_get_accessible(GtkGetTreeView());
  AtkObject* caption = gtk_widget_get_accessible(label.GetHandle());
  atk_object_set_name(table, label.GetLabel().utf8_str());
  atk_object_add_relationship(table, ATK_RELATION_LABELLED_BY, caption);
  atk_object_add_relationship(caption, ATK_RELATION_LABEL_FOR, table);
}

}  // namespace PromptHost
