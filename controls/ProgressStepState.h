// What a screen reader says of each step of a list of steps worked through in order.
#pragma once

#include <cstddef>
#include <string_view>

namespace OrvSignerDlg::wxExtensions {

enum class StepState { Done, Running, Waiting };

// The state of step `step` once `finished` steps are done.
StepState StateOfStep(std::size_t step, std::size_t finished);
// The words spoken after the step's label.
std::string_view StepStateDescription(StepState state);

}  // namespace OrvSignerDlg::wxExtensions
