// The host's answer lines carry its log; the format the host's texts are built with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Base64Text.h"
#include "HostLogFixture.h"
#include "dialogs-common/Base64.h"
#include "dialogs-common/HostProtocol.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/TextFormat.h"

namespace {

using namespace PromptHost;

using testkit::Base64;

class Answers : public HostLogFixture {};

// The lines themselves are the protocol's (tests/dialogs-common/HostProtocolTest.cpp); the host adds its log
// as it stands when the answer is built.
TEST_F(Answers, CarryTheHostLogAsItStands) {
  // Plain functions and lambdas with sample arguments get one common signature, so a single loop
  // can check every kind of answer.
  const std::function<std::string()> answers[] = {
      MessageBoxAnswer,
      DisplayCertAnswer,
      [] { return YesNoDialogAnswer(true); },
      [] { return FileDialogAnswer(OrvDialogs::HostProtocol::Window::kFileSave, "/tmp/smlouva čís. 1.pdf"); },
      [] { return SignatureConfirmAnswer(true, 2); },
      [] { return CertificateSelectAnswer(4294967295U); },
      [] { return SelectItemAnswer(1); },
      [] { return SelectPKCS12Answer("/a.p12", "tajné heslo"); },
  };
  for (const auto& answer : answers) {
    // The log is shared by all answers, so it must be emptied before the next one is built.
    HostLog::Clear();
    const std::string empty = answer();
    SCOPED_TRACE(empty);
    EXPECT_EQ(OrvDialogs::HostProtocol::AnswerLog(empty), "");
    HostLog::LogLine("object info not found");
    HostLog::LogLine("Přijatý řetězec: x");
    // The answer is built a second time because the first was made from an empty log. Each LogLine
    // call adds a newline, which is encoded too.
    EXPECT_EQ(OrvDialogs::HostProtocol::AnswerLog(answer()), Base64("object info not found\nPřijatý řetězec: x\n"));
  }
}

TEST_F(Answers, ExceptionLineNamesTheCauseAndTheStack) {
  HostLog::LogException("file filter group without an extension list");
  const std::string log = Logged();
  EXPECT_TRUE(log.starts_with("Exception occured:\nfile filter group without an extension list\n")) << log;
  // The heading and the message use two newlines, so more than three means at least two further
  // lines.
  EXPECT_GT(std::count(log.begin(), log.end(), '\n'), 3) << "the call stack follows";
}

TEST(TextFormat, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FormatText("object %@ not found", {"lang"}), "object lang not found");
  EXPECT_EQ(FormatText("%@ (%@ %d %@).", {"1.1.2030", "zbývají", std::int64_t{3}, "dny"}),
            "1.1.2030 (zbývají 3 dny).");
  EXPECT_EQ(FormatText("unknown language number %d", {std::int64_t{-1}}), "unknown language number -1");
  // "%%" gives one percent sign, while an unknown "%x" and a lone "%" at the end are copied
  // unchanged.
  EXPECT_EQ(FormatText("100%% %x %", {}), "100% %x %");
  // A placeholder without an argument becomes empty text.
  EXPECT_EQ(FormatText("%@ and %@", {"one"}), "one and ");
  EXPECT_EQ(FormatText("%@", {"%@ %d"}), "%@ %d") << "arguments are not formats";
}

}  // namespace
