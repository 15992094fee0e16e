// The simple dialogs' command lines: what each reads, which values may be absent, and which refusals end
// the run with 1 before the window system starts.
#include <gtest/gtest.h>

#include "HostLogFixture.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/DialogArguments.h"

namespace {

using namespace PromptHost;

class DialogArguments : public HostLogFixture {};

TEST_F(DialogArguments, EachDialogReadsItsValues) {
  // One command line serves all the dialogs: each reader picks its own keys and passes over the
  // others. There is no -window here, so the readers work without it.
  AppUtils::setArguments({"-lang", "2", "-message", "Uložit?", "-info", "Podrobnosti", "-icon", "1", "-button", "1",
                          "-fileFilter", "pdf", "-filename", "smlouva.pdf", "-cert", "AQID"});
  MessageBoxArguments message;
  ASSERT_EQ(ReadMessageBoxArguments(message), 0);
  EXPECT_EQ(message.message, "Uložit?");
  EXPECT_EQ(message.info, "Podrobnosti");
  EXPECT_EQ(message.icon, 1);

  YesNoDialogArguments question;
  ASSERT_EQ(ReadYesNoDialogArguments(question), 0);
  EXPECT_EQ(question.language, 2);
  EXPECT_EQ(question.button, 1);

  // Only the save dialog proposes a file name.
  FileDialogArguments open;
  ASSERT_EQ(ReadFileOpenArguments(open), 0);
  // The file dialogs have no key for the title; they take it from -message.
  EXPECT_EQ(open.title, "Uložit?");
  EXPECT_EQ(open.filter, "pdf");
  EXPECT_EQ(open.defaultFileName, "");
  FileDialogArguments save;
  ASSERT_EQ(ReadFileSaveArguments(save), 0);
  EXPECT_EQ(save.defaultFileName, "smlouva.pdf");

  CertificateViewArguments certificate;
  ASSERT_EQ(ReadCertificateViewArguments(certificate), 0);
  // "AQID" is the Base64 of the bytes 1, 2 and 3: four characters of six bits make 24 bits.
  EXPECT_EQ(certificate.der, (OrvDialogs::Certificate::Bytes{1, 2, 3}));
}

TEST_F(DialogArguments, InformationFilterAndProposalMayBeAbsent) {
  // Holds what the two readers below require and nothing optional. The absent values come out as
  // empty strings and the status stays 0.
  AppUtils::setArguments({"-lang", "0", "-message", "x", "-icon", "0", "-button", "0"});
  MessageBoxArguments message;
  EXPECT_EQ(ReadMessageBoxArguments(message), 0);
  EXPECT_EQ(message.info, "");
  FileDialogArguments save;
  EXPECT_EQ(ReadFileSaveArguments(save), 0);
  EXPECT_EQ(save.filter, "");
  EXPECT_EQ(save.defaultFileName, "");
}

// What `Read` makes of the command line, read into arguments of its own.
template <typename Arguments, int (*Read)(Arguments&)>
int ReadIntoFresh() {
  // New for each call, so nothing read in an earlier case can stand in for a value missing in this
  // one.
  Arguments arguments;
  return Read(arguments);
}

TEST_F(DialogArguments, ARequiredValueMissingOrUnusableIsRefusedWithOne) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int (*read)();
  };
  // Giving the reader as a template argument makes each instance a plain function without
  // parameters, so dialogs with different argument types share the one pointer type in `Case`.
  const auto message = ReadIntoFresh<MessageBoxArguments, ReadMessageBoxArguments>;
  const auto question = ReadIntoFresh<YesNoDialogArguments, ReadYesNoDialogArguments>;
  const auto save = ReadIntoFresh<FileDialogArguments, ReadFileSaveArguments>;
  const auto certificate = ReadIntoFresh<CertificateViewArguments, ReadCertificateViewArguments>;
  // Each case lacks one required value or spoils it, and gives the others its dialog needs. Icon 3
  // and button 2 are the first numbers beyond their ranges. "!!==" has no Base64 digit in it, so
  // it yields no bytes and is refused like a missing certificate.
  for (const Case& c :
       {Case{"MessageWithoutText", {"-icon", "0"}, message},
        Case{"MessageIconThree", {"-message", "x", "-icon", "3"}, message},
        Case{"QuestionWithoutLanguage", {"-message", "x", "-button", "0"}, question},
        Case{"QuestionButtonTwo", {"-lang", "0", "-message", "x", "-button", "2"}, question},
        Case{"SaveWithoutTitle", {"-lang", "0", "-filename", "a.pdf"}, save},
        Case{"CertificateMissing", {}, certificate}, Case{"CertificateWithoutBytes", {"-cert", "!!=="}, certificate}}) {
    SCOPED_TRACE(c.name);
    AppUtils::setArguments(c.arguments);
    EXPECT_EQ(c.read(), 1);
  }
}

}  // namespace
