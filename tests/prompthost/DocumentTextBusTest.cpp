// The confirmation's document read as a screen reader reads it: the real PromptHost, opened through the
// dialog library with a document of a megabyte, its text read over the accessibility bus (the test runs in a
// D-Bus session of its own).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "SystemCertificate.h"
#include "dialogs-lib/OrvGUIDialogs.h"
#include "prompthost-core/AppStrings.h"

namespace {

std::string MegabyteOfLines() {
  std::string text;
  for (int line = 0; text.size() < 1024 * 1024; ++line) {
    text += "Řádek " + std::to_string(line) + " smlouvy:\tčástka " + std::to_string(line * 7) + " Kč " +
            std::string(static_cast<std::size_t>(line % 700), 'x') + " konec\n";
  }
  return text;
}

TEST(DocumentTextOnTheBus, TheConfirmationsDocumentIsReadWhole) {
  ASSERT_EQ(OGD_SetAppPath(PROMPTHOST_PATH), 0);
  ASSERT_EQ(OGD_SetLanguage(2), 0);
  ASSERT_EQ(OGD_SetOrvSignVersion("1.0"), 0);
  const std::string data = MegabyteOfLines();
  const std::filesystem::path expected =
      std::filesystem::temp_directory_path() / ("orv-document-" + std::to_string(::getpid()));
  std::ofstream(expected, std::ios::binary) << data;
  PromptHost::AppStrings strings;
  strings.setLanguage(2);
  // The reader finds the document by its heading's name and answers No once it has read, so the window
  // closes whatever it found.
  auto reader = std::async(std::launch::async, [&] {
    const std::vector<std::string> command{ORV_PYTHON3, DOCUMENT_TEXT_SCRIPT, expected.string(),
                                           strings.getString("no").value_or("No"),
                                           strings.getString("signedMessage").value_or("")};
    const pid_t pid = HostTest::Spawn(command, -1, environ);
    return pid > 0 ? HostTest::WaitForExit(pid) : -1;
  });

  const std::vector<unsigned char> der = testkit::SystemCertificateDer("ISRG_Root_X1.pem");
  ASSERT_FALSE(der.empty());
  const OGD_Certificate record{der.data(), static_cast<uint32_t>(der.size()), "Jan Novák", "31.12.2030",
                               "Platnost certifikátu vyprší 31.12.2030.", false, false};
  unsigned index = 0;
  bool decision = true;
  const int64_t status = OGD_ConfirmSignature(&record, 1, &index, data.c_str(), nullptr, "SHA-256", "3A:7F", &decision);
  EXPECT_EQ(reader.get(), 0);
  const char* log = nullptr;
  OGD_GetLog(&log);
  EXPECT_EQ(status, 0) << (log != nullptr ? log : "");
  EXPECT_FALSE(decision);
  std::filesystem::remove(expected);
}

}  // namespace
