// Starts every test with an empty host log and reads what it logged.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "prompthost-core/HostLog.h"

class HostLogFixture : public testing::Test {
 protected:
  void SetUp() override { PromptHost::HostLog::Clear(); }
  static std::string Logged() { return PromptHost::HostLog::Text().value_or(""); }
};
