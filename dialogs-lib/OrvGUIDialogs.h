/* libOrvGUIDialogs: dialogs shown by the PromptHost program on behalf of a signing client.
 *
 * Every dialog function starts PromptHost, waits for its answer and returns one of the status codes below.
 * Texts are NUL-terminated UTF-8; buffer sizes count the terminating NUL. Calls from several threads
 * are served one after another: a second call waits until the first has returned. */
#ifndef ORV_GUI_DIALOGS_H
#define ORV_GUI_DIALOGS_H

#include <stdbool.h>
#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define OGD_EXPORT __attribute__((visibility("default")))
#else
#define OGD_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The status codes. PromptHost's exit status is one of them and is passed through; 2, 6 and 10 are unused. */
enum {
  OGD_OK = 0,
  OGD_INVALID_ARGUMENT = 1,
  OGD_NO_REINSERT_DIALOG = 3,       /* no re-insert-card dialog running */
  OGD_NO_CERTIFICATE_DATA = 4,      /* no or unusable certificate data */
  OGD_CERTIFICATE_WITHOUT_DATA = 5, /* the chosen certificate has no data */
  OGD_FAILURE = 7,                  /* details in the log */
  OGD_CANCELLED = 8,                /* by the user */
  OGD_APP_PATH_NOT_SET = 9,
  OGD_BUFFER_TOO_SMALL = 11         /* an output buffer is too small */
};

/* One certificate offered to the user; the caller owns it and everything it points to. */
typedef struct OGD_Certificate {
  const unsigned char* data;      /* DER encoding, not null */
  uint32_t dataLen;               /* not 0 */
  const char* subjectStr;         /* display name of the holder, not null */
  const char* notAfterStr;        /* end of validity as displayed, not null */
  const char* certValidityMsgStr; /* sentence about the validity, may be empty */
  bool forceRenew;                /* must be renewed before it may sign */
  bool warnRenew;                 /* should be renewed soon */
} OGD_Certificate;

/* icon: 0 note, 1 caution, 2 stop. */
OGD_EXPORT int64_t OGD_MessageBox(const char* message, const char* info, int icon);
/* defaultAnswer: 0 yes, 1 no; *answer receives true for yes. */
OGD_EXPORT int64_t OGD_YesNoDialog(const char* message, const char* info, int defaultAnswer, bool* answer);
OGD_EXPORT int64_t OGD_FileOpenDialog(const char* title, const char* unused, char* path, unsigned int pathSize,
                                      const char* filter);
OGD_EXPORT int64_t OGD_FileSaveDialog(const char* title, const char* proposedName, char* path,
                                      unsigned int pathSize, const char* filter);
/* The PromptHost executable, or a directory holding it. */
OGD_EXPORT int OGD_SetAppPath(const char* path);
/* 0 Czech, 1 Slovak, 2 English. */
OGD_EXPORT int OGD_SetLanguage(unsigned int language);
OGD_EXPORT int OGD_SetOrvSignVersion(const char* version);
OGD_EXPORT int64_t OGD_DisplayCertificate(unsigned char* data, unsigned int count);
/* *index: in the preselected certificate, out the chosen one; *decision is set to false before the host
 * starts and receives true only when the user chose to sign. */
OGD_EXPORT int64_t OGD_ConfirmSignature(const OGD_Certificate* certs, unsigned int count, unsigned int* index,
                                        const char* data, const char* rtf, const char* hashAlg,
                                        const char* hashValue, bool* decision);
/* Returns once the window is open; drive it with the two functions below. */
OGD_EXPORT int64_t OGD_ReinsertCardShow(const char* readerAndCard);
/* insert: 1 asks to insert the card, 0 to remove it. */
OGD_EXPORT int64_t OGD_ReinsertCardSwitchText(int insert);
OGD_EXPORT int64_t OGD_ReinsertCardClose(void);
OGD_EXPORT int64_t OGD_SelectCertificate(const OGD_Certificate* certs, unsigned int count, unsigned int* index);
OGD_EXPORT int64_t OGD_SelectItem(const char* const* items, unsigned int count, unsigned int* index);
/* path: in the proposed path, out the chosen one; password: out the password typed. */
OGD_EXPORT int64_t OGD_SelectPKCS12(char* path, unsigned int pathSize, char* password, unsigned int passwordSize);
/* *log receives the library's log, or null while nothing was logged. The text stays valid until the next
 * call that appends to the log. */
OGD_EXPORT int OGD_GetLog(const char** log);

#ifdef __cplusplus
}
#endif

#endif /* ORV_GUI_DIALOGS_H */
