/* A client of libOrvGUIDialogs: asks what a signing client asks, one dialog after another, and prints the
 * status and the outputs of every call.
 *
 *   ogd_example <PromptHost> [--lang cs|sk|en] [--cert <certificate.der>]
 *
 * <PromptHost> is the host program or the folder that holds it; an installed library names it:
 *   pkg-config --variable=prompthost OrvGUIDialogs
 * With a DER certificate the example also offers certificate selection and signature confirmation.
 * Exit status: 0 when every dialog was answered or cancelled, 1 when a call failed, 2 for a bad command line.
 *
 * Build against an installed library:
 *   cc -std=c99 ogd_example.c $(pkg-config --cflags --libs OrvGUIDialogs) -o ogd_example */
#define _POSIX_C_SOURCE 200809L

#include <OrvGUIDialogs.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int g_failedCalls = 0;

static const char* StatusText(int64_t status) {
  switch (status) {
    case OGD_OK: return "success";
    case OGD_INVALID_ARGUMENT: return "invalid argument";
    case OGD_NO_REINSERT_DIALOG: return "no re-insert-card dialog running";
    case OGD_NO_CERTIFICATE_DATA: return "no or unusable certificate data";
    case OGD_CERTIFICATE_WITHOUT_DATA: return "certificate without data";
    case OGD_FAILURE: return "failure, see the log";
    case OGD_CANCELLED: return "cancelled by the user";
    case OGD_APP_PATH_NOT_SET: return "host path not set";
    case OGD_BUFFER_TOO_SMALL: return "output buffer too small";
    default: return "unknown status";
  }
}

/* Prints the call's status; true when the outputs are valid. Cancelling is the user's right, not a failure. */
static bool Report(const char* call, int64_t status) {
  printf("%s: status %lld (%s)\n", call, (long long)status, StatusText(status));
  if (status != OGD_OK && status != OGD_CANCELLED) {
    ++g_failedCalls;
  }
  return status == OGD_OK;
}

/* The whole file in memory (the caller frees it); NULL when it cannot be read or is empty. */
static unsigned char* LoadFile(const char* path, uint32_t* size) {
  FILE* file = fopen(path, "rb");
  unsigned char* bytes = NULL;
  long length;
  if (file == NULL) {
    return NULL;
  }
  if (fseek(file, 0, SEEK_END) == 0 && (length = ftell(file)) > 0 && fseek(file, 0, SEEK_SET) == 0) {
    bytes = malloc((size_t)length);
    if (bytes != NULL && fread(bytes, 1, (size_t)length, file) != (size_t)length) {
      free(bytes);
      bytes = NULL;
    }
    *size = (uint32_t)length;
  }
  fclose(file);
  return bytes;
}

static void AskForFiles(void) {
  char path[4096];
  int64_t status = OGD_FileOpenDialog("Choose the document to sign", NULL, path, sizeof path, "PDF (pdf)|Text (txt,rtf)");
  if (Report("OGD_FileOpenDialog", status)) {
    printf("  path: %s\n", path);
  }
  status = OGD_FileSaveDialog("Save the signed document", "contract-signed.pdf", path, sizeof path, "PDF (pdf)");
  if (Report("OGD_FileSaveDialog", status)) {
    printf("  path: %s\n", path);
  }
}

static void AskForCertificate(const unsigned char* der, uint32_t derSize) {
  /* The caller owns the records and everything they point to; the library only reads them during the call. */
  OGD_Certificate certs[2] = {
      {der, derSize, "Jan Novák", "31.12.2030", "The certificate is valid until 31.12.2030.", false, false},
      {der, derSize, "Jan Novák (old card)", "15.02.2025", "The certificate expires in 10 days.", false, true},
  };
  unsigned int index = 0;
  bool sign = false;
  int64_t status = OGD_SelectCertificate(certs, 2, &index);
  if (Report("OGD_SelectCertificate", status)) {
    printf("  chosen certificate: %u (%s)\n", index, certs[index].subjectStr);
  }
  /* The version is shown in the confirmation window; without it the call fails. */
  OGD_SetOrvSignVersion("1.0.0");
  status = OGD_ConfirmSignature(certs, 2, &index, "Contract no. 42 between Alfa s.r.o. and Beta a.s.",
                                "{\\rtf1\\ansi {\\b Contract no. 42}\\par between Alfa s.r.o. and Beta a.s.\\par}",
                                "SHA-256", "5E 88 48 98 DA 28 04 71 51 D0 E5 6F 8D C6 29 27", &sign);
  if (Report("OGD_ConfirmSignature", status)) {
    printf("  decision: %s, certificate %u\n", sign ? "sign" : "do not sign", index);
  }
}

static void AskForAccount(void) {
  const char* accounts[] = {"Fee account 1001/0100", "Fee account 2002/0300", "Fee account 3003/0800"};
  unsigned int index = 1; /* preselected */
  if (Report("OGD_SelectItem", OGD_SelectItem(accounts, 3, &index))) {
    printf("  chosen item: %u (%s)\n", index, accounts[index]);
  }
}

static void AskForPkcs12(void) {
  char path[4096] = "keys/signing.p12"; /* proposed; replaced by the chosen path */
  char password[256];
  if (Report("OGD_SelectPKCS12", OGD_SelectPKCS12(path, sizeof path, password, sizeof password))) {
    /* Never print or log a password; use it, then wipe it. */
    printf("  path: %s, password %s\n", path, password[0] != '\0' ? "typed" : "empty");
  }
  memset(password, 0, sizeof password);
}

/* The card window stays open while the client works with the card: the client switches its text as the
 * reader reports the card removed or inserted, then closes it. */
static void ReinsertCard(void) {
  if (!Report("OGD_ReinsertCardShow", OGD_ReinsertCardShow("Reader ACS ACR39U, card Orv Signing Card"))) {
    return;
  }
  sleep(1); /* ... the reader reports the card removed ... */
  Report("OGD_ReinsertCardSwitchText", OGD_ReinsertCardSwitchText(1));
  sleep(1); /* ... and inserted again */
  Report("OGD_ReinsertCardClose", OGD_ReinsertCardClose());
}

int main(int argc, char** argv) {
  unsigned int language = 2;
  const char* certificatePath = NULL;
  unsigned char* der = NULL;
  uint32_t derSize = 0;
  bool yes = false;
  const char* log = NULL;
  int i;

  for (i = 2; i < argc; i += 2) {
    if (i + 1 < argc && strcmp(argv[i], "--lang") == 0) {
      language = strcmp(argv[i + 1], "cs") == 0 ? 0 : strcmp(argv[i + 1], "sk") == 0 ? 1 : 2;
    } else if (i + 1 < argc && strcmp(argv[i], "--cert") == 0) {
      certificatePath = argv[i + 1];
    } else {
      break;
    }
  }
  if (argc < 2 || i < argc) {
    fprintf(stderr, "usage: %s <PromptHost> [--lang cs|sk|en] [--cert <certificate.der>]\n", argv[0]);
    return 2;
  }
  if (certificatePath != NULL && (der = LoadFile(certificatePath, &derSize)) == NULL) {
    fprintf(stderr, "%s: cannot read %s\n", argv[0], certificatePath);
    return 2;
  }

  /* Settings first: every dialog returns OGD_APP_PATH_NOT_SET until the host's path is set. */
  OGD_SetAppPath(argv[1]);
  OGD_SetLanguage(language);

  if (Report("OGD_YesNoDialog", OGD_YesNoDialog("Sign the contract now?", "You can sign it later as well.", 0, &yes))) {
    printf("  answer: %s\n", yes ? "yes" : "no");
  }
  AskForFiles();
  if (der != NULL) {
    AskForCertificate(der, derSize);
  }
  AskForAccount();
  AskForPkcs12();
  ReinsertCard();
  Report("OGD_MessageBox", OGD_MessageBox("The document was signed.", "The signed file is beside the original.", 0));

  /* The log belongs to the library; copy it before the next call if you keep it. */
  if (OGD_GetLog(&log) == OGD_OK && log != NULL) {
    printf("--- library log ---\n%s", log);
  }
  free(der);
  return g_failedCalls == 0 ? 0 : 1;
}
