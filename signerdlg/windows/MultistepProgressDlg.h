// A fixed list of named steps, one per row: finished rows carry a check mark, the row in progress the
// busy indicator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/OrvBusyIndicator.h"
#include "signerdlg/windows/Dialog.h"

namespace OrvSignerDlg {

class MultistepProgressDlg : public Dialog,
                             public OrvSignerDlgComm::Server::Impl::MultistepProgressDialog {
 public:
  // `steps` are UTF-8, in display order.
  explicit MultistepProgressDlg(const std::vector<std::string>& steps);
  ~MultistepProgressDlg() override;

  // Marks the step in progress as finished and moves the indicator to the next row; after the last step
  // the indicator is hidden and stops. Calls beyond the last step change nothing.
  void Advance() override;

  std::uint64_t GetStep() const { return m_step; }
  wxFlexGridSizer* GetGrid() const { return m_grid; }
  // Null for an empty step list.
  wxExtensions::OrvBusyIndicator* GetIndicator() const { return m_indicator; }

 private:
  // Tells screen readers which steps are done, which runs and which wait.
  void DescribeSteps();
  std::size_t StepCount() const;
  wxStaticText* StepLabel(std::size_t step) const;

  std::uint64_t m_step = 0;
  wxFlexGridSizer* m_grid;
  wxExtensions::OrvBusyIndicator* m_indicator = nullptr;
};

}  // namespace OrvSignerDlg
