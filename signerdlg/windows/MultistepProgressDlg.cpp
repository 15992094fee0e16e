/*
 * Lays the steps out in a two-column grid, a mark cell and a label per row, and moves a single
 * busy indicator down the first column as steps finish. The constructor builds the rows and
 * Advance swaps mark cells in place. Step n therefore keeps its mark at grid index 2n and its
 * label at 2n + 1, which StepLabel, StepCount and Advance rely on.
 */
#include "signerdlg/windows/MultistepProgressDlg.h"

#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "controls/AccessibleWidget.h"
#include "controls/ProgressStepState.h"
#include "signerdlg/windows/Images.h"

namespace OrvSignerDlg {

namespace {
// The first cell of every row: the indicator, a check mark, or a spacer of the same size.
constexpr int kMarkFlags = wxLEFT | wxTOP | wxBOTTOM;
constexpr int kMarkBorder = 5;
}  // namespace

MultistepProgressDlg::MultistepProgressDlg(const std::vector<std::string>& steps)
    : OrvSignerDlg::Dialog(TitleBarWithTextNoLogoFactory(), true, true), m_grid(new wxFlexGridSizer(2, 0, 0)) {
  wxWindow* frame = GetFrame();
  GetContentSizer()->Add(m_grid, 0, wxALL, 10);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i == 0) {
      m_indicator = new wxExtensions::OrvBusyIndicator(frame);
      m_grid->Add(m_indicator, 0, kMarkFlags, kMarkBorder);
    } else {
      // Keeps the labels of later rows aligned with the first one.
      const wxSize cell = m_grid->GetItem(std::size_t{0})->CalcMin();
      // CalcMin already counts the first cell's border, 5 more in width and 10 in height, so the
      // spacer gets none of its own.
      m_grid->Add(cell.x, cell.y, 0, 0, 0);
    }
    auto* label = new wxStaticText(frame, wxID_ANY, wxString::FromUTF8(steps[i]), wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText");
    label->SetForegroundColour(wxExtensions::OrvDialog::TextColour());
    m_grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  }
  DescribeSteps();
}

wxStaticText* MultistepProgressDlg::StepLabel(std::size_t step) const {
  return wxDynamicCast(m_grid->GetItem(2 * step + 1)->GetWindow(), wxStaticText);
}

std::size_t MultistepProgressDlg::StepCount() const { return m_grid->GetItemCount() / 2; }

void MultistepProgressDlg::DescribeSteps() {
  for (std::size_t step = 0; step < StepCount(); ++step) {
    const auto state = wxExtensions::StateOfStep(step, static_cast<std::size_t>(m_step));
    const std::string_view description = wxExtensions::StepStateDescription(state);
    wxExtensions::Accessible::SetDescription(*StepLabel(step), wxString::FromUTF8(description.data(), description.size()));
  }
}

MultistepProgressDlg::~MultistepProgressDlg() = default;

void MultistepProgressDlg::Advance() {
  const std::size_t mark = 2 * m_step;
  // With three steps the grid has six items, so a fourth call gets mark 6 and returns; an empty
  // list returns at once, before the null indicator could matter.
  if (mark >= m_grid->GetItemCount()) return;

  wxWindow* indicator = m_grid->GetItem(mark)->GetWindow();
  // Removing a window's item only detaches it: the indicator lives on as the frame's child and can
  // be inserted again below.
  m_grid->Remove(static_cast<int>(mark));
  const wxSize size = indicator->GetSize();
  auto* checkMark = new wxStaticBitmap(GetFrame(), wxID_ANY, CheckMarkBitmap(size), wxDefaultPosition, size, 0,
                                       "staticBitmap");
  m_grid->Insert(mark, checkMark, 0, kMarkFlags, kMarkBorder);
  wxExtensions::Accessible::SetRole(*checkMark, wxExtensions::Accessible::Role::Image);
  wxExtensions::Accessible::SetDescription(*checkMark, "Done");
  ++m_step;
  // Must follow the increment, because each step's state is derived from m_step.
  DescribeSteps();

  const std::size_t next = mark + 2;
  if (next < m_grid->GetItemCount()) {
    // The spacer goes before the indicator takes its index, so the labels keep their odd
    // positions.
    m_grid->Remove(static_cast<int>(next));
    m_grid->Insert(next, indicator, 0, kMarkFlags, kMarkBorder);
  } else {
    // Every step is done: a ring still turning round the last check mark would say otherwise.
    indicator->Hide();
  }
  m_grid->Layout();
}

}  // namespace OrvSignerDlg
