// What each controller window reads from the command line before its window is built. Every reader
// returns 0, or the status the window ends with after logging why; the window then answers (where it has
// an answer) with the values read so far and closes before it is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs-common/Certificate.h"

namespace PromptHost {

struct SignatureConfirmArguments {
  int language = 0;
  std::string version;
  std::string plainText;
  // Absent when the caller passed no preview; present (even empty) otherwise.
  std::optional<std::string> rtfText;
  std::string hashAlg;
  std::string hashValue;
  std::uint32_t selectedCertIndex = 0;
  std::vector<OrvDialogs::Certificate> certs;
};

struct CertificateSelectArguments {
  int language = 0;
  std::uint32_t selectedCertIndex = 0;
  std::vector<OrvDialogs::Certificate> certs;
};

struct ListSelectArguments {
  int language = 0;
  std::uint32_t selectedEntryIndex = 0;
  std::vector<std::string> items;
};

struct SelectPKCS12Arguments {
  int language = 0;
  // Empty when none was proposed.
  std::string defaultFilePath;
};

struct ReinsertCardArguments {
  int language = 0;
  std::string readerCardText;
};

int ReadSignatureConfirmArguments(SignatureConfirmArguments& arguments);
int ReadCertificateSelectArguments(CertificateSelectArguments& arguments);
int ReadListSelectArguments(ListSelectArguments& arguments);
int ReadSelectPKCS12Arguments(SelectPKCS12Arguments& arguments);
int ReadReinsertCardArguments(ReinsertCardArguments& arguments);

}  // namespace PromptHost
