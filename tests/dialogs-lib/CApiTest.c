/* Calls every function of the C interface from C against the fake host given as the first argument.
 * Starts with the checks that need a library nobody has used yet. Exit status 0 when all checks pass. */
#define _POSIX_C_SOURCE 200809L

#include "dialogs-lib/OrvGUIDialogs.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Checks count their failures and go on, so one run reports them all and the exit status is
   decided at the end. */
static int g_failures = 0;
static char g_dir[256];

/* The loop around the body makes the macro a single statement that takes a semicolon. The
   condition is evaluated once, which matters because most checks make a library call in it. */
#define CHECK(condition)                                                  \
  do {                                                                    \
    if (!(condition)) {                                                   \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      ++g_failures;                                                       \
    }                                                                     \
  } while (0)

static void WriteFile(const char* name, const char* text) {
  char path[512];
  FILE* file;
  snprintf(path, sizeof path, "%s/%s", g_dir, name);
  file = fopen(path, "w");
  if (file != NULL) {
    fputs(text, file);
    fclose(file);
  }
}

/* The result of remove is ignored, so a file that was never created does no harm. */
static void RemoveFile(const char* name) {
  char path[512];
  snprintf(path, sizeof path, "%s/%s", g_dir, name);
  remove(path);
}

/* The next host run prints `answer` and exits with `status`. */
static void HostAnswers(const char* answer, const char* status, const char* mode) {
  WriteFile("answer", answer);
  WriteFile("status", status);
  WriteFile("mode", mode);
}

int main(int argc, char** argv) {
  /* Not null at first, so that the first check can see the library store NULL for an empty log. */
  const char* log = "not null";
  bool answer = false;
  bool decision = false;
  char path[32];
  char password[16];
  unsigned int index = 0;
  unsigned char der[] = {0x30, 0x03, 0x02, 0x01, 0x00};
  const char* items[] = {"First", "Second"};
  OGD_Certificate certs[2];
  /* Files expected in the host's directory, including some this program does not write itself.
     rmdir removes only an empty directory, so a further file has to be listed here too. */
  const char* names[] = {"answer", "status", "mode", "args", "stdin", "fds", "signals"};
  size_t i;

  if (argc != 2) {
    fprintf(stderr, "usage: %s <fake host>\n", argv[0]);
    return 2;
  }
  snprintf(g_dir, sizeof g_dir, "/tmp/orv-c-api-%ld", (long)getpid());
  /* A directory that already exists ends the run. The host inherits the environment and finds its
     directory through this variable, which must therefore be set before the first dialog. */
  if (mkdir(g_dir, 0700) != 0 || setenv("FAKE_HOST_DIR", g_dir, 1) != 0) {
    perror(g_dir);
    return 2;
  }

  /* Before any setting or dialog. */
  CHECK(OGD_GetLog(&log) == 0 && log == NULL);
  CHECK(OGD_GetLog(NULL) == 1);
  /* The text cannot be switched nor the window closed before it has been shown, and both calls
     return 3. */
  CHECK(OGD_ReinsertCardSwitchText(1) == 3);
  CHECK(OGD_ReinsertCardClose() == 3);
  /* With no host path set, a valid call gives 9. The next two calls show that arguments are
     checked first, since they get their own codes. */
  CHECK(OGD_YesNoDialog("Question", NULL, 0, &answer) == 9);
  CHECK(OGD_MessageBox(NULL, NULL, 0) == 1);
  CHECK(OGD_DisplayCertificate(NULL, 0) == 4);

  CHECK(OGD_SetAppPath(argv[1]) == 0);
  /* Languages run from 0 to 2, so 3 is refused. */
  CHECK(OGD_SetLanguage(3) == 1);
  CHECK(OGD_SetLanguage(2) == 0);
  CHECK(OGD_SetOrvSignVersion("4.5.6") == 0);

  /* The answers are written out as plain text, which ties these checks to the exact format.
     Nothing after "-log " means an empty log. */
  HostAnswers("MessageBox -log ", "0", "answer");
  CHECK(OGD_MessageBox("Message", "Info", 2) == 0);

  HostAnswers("YesNoDialog yes -log ", "0", "answer");
  CHECK(OGD_YesNoDialog("Question", "", 1, &answer) == 0 && answer);

  HostAnswers("FileOpen 'L3RtcC94' -log ", "0", "answer"); /* "/tmp/x" */
  CHECK(OGD_FileOpenDialog("Open", NULL, path, sizeof path, "Text (txt)") == 0 && strcmp(path, "/tmp/x") == 0);

  HostAnswers("FileSave 'L3RtcC95' -log ", "0", "answer"); /* "/tmp/y" */
  CHECK(OGD_FileSaveDialog("Save", "y", path, sizeof path, NULL) == 0 && strcmp(path, "/tmp/y") == 0);
  /* Cancelling returns 8 and empties the path that the previous call filled. */
  HostAnswers("FileSave '' -log ", "8", "answer");
  CHECK(OGD_FileSaveDialog("Save", "y", path, sizeof path, NULL) == 8 && path[0] == '\0');

  HostAnswers("DisplayCert -log ", "0", "answer");
  CHECK(OGD_DisplayCertificate(der, sizeof der) == 0);

  for (i = 0; i < 2; ++i) {
    certs[i].data = der;
    certs[i].dataLen = sizeof der;
    certs[i].subjectStr = i == 0 ? "Holder" : "Other";
    certs[i].notAfterStr = "2030-12-31";
    certs[i].certValidityMsgStr = "";
    certs[i].forceRenew = false;
    /* The two certificates differ in this flag, so both of its values are passed through the
       interface. */
    certs[i].warnRenew = i == 1;
  }
  index = 0;
  HostAnswers("SignatureConfirm -result 1 -selectedCert 1 -log ", "0", "answer");
  CHECK(OGD_ConfirmSignature(certs, 2, &index, "data", "{\\rtf1 data}", "SHA-256", "00 11", &decision) == 0);
  CHECK(decision && index == 1);

  HostAnswers("CertificateSelect -selectedCert 0 -log ", "0", "answer");
  CHECK(OGD_SelectCertificate(certs, 2, &index) == 0 && index == 0);
  /* One past the last certificate: the index passed in must be below the count. */
  index = 2;
  CHECK(OGD_SelectCertificate(certs, 2, &index) == 1);

  index = 0;
  HostAnswers("SelectItem -selectedItem 1 -log ", "0", "answer");
  CHECK(OGD_SelectItem(items, 2, &index) == 0 && index == 1);

  /* The path is input and output: it proposes a file and is then overwritten with the chosen one. */
  strcpy(path, "/tmp/proposed.p12");
  HostAnswers("SelectPKCS12 L3RtcC94 cHc= -log ", "0", "answer"); /* "/tmp/x", "pw" */
  CHECK(OGD_SelectPKCS12(path, sizeof path, password, sizeof password) == 0);
  CHECK(strcmp(path, "/tmp/x") == 0 && strcmp(password, "pw") == 0);

  RemoveFile("answer");
  HostAnswers("", "0", "stdin");
  /* This window stays open between calls, so the order is show, switch, close. While it is open an
     unknown text number gives 1, not the 3 returned before it was shown. */
  CHECK(OGD_ReinsertCardShow("Reader") == 0);
  CHECK(OGD_ReinsertCardSwitchText(0) == 0);
  CHECK(OGD_ReinsertCardSwitchText(5) == 1);
  CHECK(OGD_ReinsertCardClose() == 0);

  CHECK(OGD_GetLog(&log) == 0 && log != NULL && strstr(log, "Input parameters checked\n") != NULL);
  /* The Base64 form of the password from the earlier answer must not have reached the log. */
  CHECK(strstr(log, "cHc=") == NULL);

  for (i = 0; i < sizeof names / sizeof names[0]; ++i) {
    RemoveFile(names[i]);
  }
  rmdir(g_dir);
  if (g_failures != 0) {
    fprintf(stderr, "%d checks failed\nlog:\n%s\n", g_failures, log != NULL ? log : "(none)");
  }
  /* Failed checks give 1, while 2 is kept for a wrong call or a directory that could not be set
     up. */
  return g_failures == 0 ? 0 : 1;
}
