// The answer lines byte for byte, with the host's log in base64, and the format they are built with.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostLogFixture.h"
#include "dialogs-common/Base64.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/TextFormat.h"

namespace {

using namespace PromptHost;

std::string Base64(const std::string& text) {
  return OrvDialogs::Base64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

class Answers : public HostLogFixture {};

TEST_F(Answers, WithoutLogEndWithAnEmptyLogField) {
  EXPECT_EQ(HostLog::Base64(), "");
  EXPECT_EQ(MessageBoxAnswer(), "MessageBox -log ");
  EXPECT_EQ(YesNoDialogAnswer(true), "YesNoDialog yes -log ");
  EXPECT_EQ(YesNoDialogAnswer(false), "YesNoDialog no -log ");
  EXPECT_EQ(FileDialogAnswer("FileOpen", ""), "FileOpen '' -log ");
  EXPECT_EQ(DisplayCertAnswer(), "DisplayCert -log ");
}

TEST_F(Answers, CarryTheirFieldsAndTheLog) {
  HostLog::LogLine("object info not found");
  HostLog::LogLine("Přijatý řetězec: x");
  const std::string log = Base64("object info not found\nPřijatý řetězec: x\n");
  EXPECT_EQ(HostLog::Base64(), log);

  EXPECT_EQ(MessageBoxAnswer(), "MessageBox -log " + log);
  EXPECT_EQ(FileDialogAnswer("FileSave", "/tmp/smlouva čís. 1.pdf"),
            "FileSave '" + Base64("/tmp/smlouva čís. 1.pdf") + "' -log " + log);
  EXPECT_EQ(SignatureConfirmAnswer(true, 2), "SignatureConfirm -result 1 -selectedCert 2 -log " + log);
  EXPECT_EQ(SignatureConfirmAnswer(false, 0), "SignatureConfirm -result 0 -selectedCert 0 -log " + log);
  EXPECT_EQ(CertificateSelectAnswer(4294967295U), "CertificateSelect -selectedCert 4294967295 -log " + log);
  EXPECT_EQ(SelectItemAnswer(1), "SelectItem -selectedItem 1 -log " + log);
  EXPECT_EQ(SelectPKCS12Answer("/a.p12", "tajné heslo"),
            "SelectPKCS12 " + Base64("/a.p12") + " " + Base64("tajné heslo") + " -log " + log);
  EXPECT_EQ(SelectPKCS12Answer("", ""), "SelectPKCS12   -log " + log);
}

TEST_F(Answers, ExceptionLineNamesTheCauseAndTheStack) {
  HostLog::LogException("file filter group without an extension list");
  const std::string log = Logged();
  EXPECT_TRUE(log.starts_with("Exception occured:\nfile filter group without an extension list\n")) << log;
  EXPECT_GT(std::count(log.begin(), log.end(), '\n'), 3) << "the call stack follows";
}

TEST(TextFormat, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FormatText("object %@ not found", {"lang"}), "object lang not found");
  EXPECT_EQ(FormatText("%@ (%@ %d %@).", {"1.1.2030", "zbývají", std::int64_t{3}, "dny"}),
            "1.1.2030 (zbývají 3 dny).");
  EXPECT_EQ(FormatText("unknown language number %d", {std::int64_t{-1}}), "unknown language number -1");
  EXPECT_EQ(FormatText("100%% %x %", {}), "100% %x %");
  EXPECT_EQ(FormatText("%@ and %@", {"one"}), "one and ");
  EXPECT_EQ(FormatText("%@", {"%@ %d"}), "%@ %d") << "arguments are not formats";
}

}  // namespace
