/*
 * Checks how the number of finished steps decides what is said of each step: those before that
 * number are done, the one at it is in progress, and later ones wait.
 */
#include "controls/ProgressStepState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrvSignerDlg::wxExtensions;

namespace {

// The spoken state of each of three steps once `finished` are done.
std::vector<std::string> Spoken(std::size_t finished) {
  std::vector<std::string> states;
  for (std::size_t step = 0; step < 3; ++step) {
    states.emplace_back(StepStateDescription(StateOfStep(step, finished)));
  }
  return states;
}

}  // namespace

TEST(ProgressStepState, EachAdvanceMovesTheRunningStepOn) {
  using States = std::vector<std::string>;
  EXPECT_EQ(Spoken(0), (States{"in progress", "waiting", "waiting"}));
  EXPECT_EQ(Spoken(1), (States{"done", "in progress", "waiting"}));
  EXPECT_EQ(Spoken(2), (States{"done", "done", "in progress"}));
  EXPECT_EQ(Spoken(3), (States{"done", "done", "done"}));
  // A count beyond the three steps must read the same as all steps done.
  EXPECT_EQ(Spoken(7), (States{"done", "done", "done"}));
}
