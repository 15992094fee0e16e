/*
 * Derives a step's state from the number of finished steps and puts it into words: with 2
 * finished, steps 0 and 1 are done, 2 is in progress and 3 is waiting.
 */
#include "controls/ProgressStepState.h"

namespace OrvSignerDlg::wxExtensions {

StepState StateOfStep(std::size_t step, std::size_t finished) {
  if (step < finished) return StepState::Done;
  return step == finished ? StepState::Running : StepState::Waiting;
}

std::string_view StepStateDescription(StepState state) {
  switch (state) {
    case StepState::Done:
      return "done";
    case StepState::Running:
      return "in progress";
    case StepState::Waiting:
      break;
  }
  return "waiting";
}

}  // namespace OrvSignerDlg::wxExtensions
