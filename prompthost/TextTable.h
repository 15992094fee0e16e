// A single-selection table of texts for the choice windows: the toolkit's native list (a tree view on GTK,
// which screen readers read as a table of rows and cells, the selected row announced as selected) over a
// virtual model, so that only the rows in sight are asked for their texts and a hundred thousand rows show
// at once. Up and Down move the selection, typing a row's beginning finds it; Return and a double click
// activate the row.
#pragma once

#include <wx/dataview.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <functional>
#include <optional>

namespace PromptHost {

class TextTable : public wxDataViewCtrl {
 public:
  // The text of a cell; called only for rows being shown or read.
  using CellText = std::function<wxString(unsigned row, unsigned column)>;

  // `header` false leaves out the column titles.
  TextTable(wxWindow* parent, const wxSize& size, bool header);
  ~TextTable() override;

  void AddTextColumn(const wxString& title, int width);
  void SetRows(unsigned count, CellText text);
  unsigned RowCount() const;

  // Selects `row` alone and makes it the keyboard's row, scrolled into view. The owner's selection callback
  // does not hear of it. A row outside the table changes nothing.
  void SelectRow(unsigned row);
  std::optional<unsigned> SelectedRow() const;

  // Called when the user selects a row. Nothing selected (a click into the empty area, a typed search
  // that finds nothing) calls nothing, and the last row chosen is selected again.
  void OnRowSelected(std::function<void(unsigned row)> selected);
  // Called on Return or a double click on a row.
  void OnRowActivated(std::function<void()> activated);

  // Screen readers name the list by the label that introduces it.
  void LabelledBy(wxStaticText& label);

 private:
  class Rows;

  wxObjectDataPtr<Rows> m_rows;
  std::function<void(unsigned)> m_selected;
  std::optional<unsigned> m_chosen;
  // Selects the chosen row again once nothing is selected any more.
  wxTimer m_restoreChoice;
  bool m_selecting = false;
};

}  // namespace PromptHost
