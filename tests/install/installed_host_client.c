/* Opens and closes the re-insert-card window through the library, with the host path the client was
   built with: the window needs no answer from a user, so the run shows that the library found and
   started the host and that the host came up and ended cleanly. */
#include <OrvGUIDialogs.h>
#include <stdio.h>

int main(void) {
  OGD_SetAppPath(PROMPTHOST_PATH);
  OGD_SetLanguage(2);
  const int64_t shown = OGD_ReinsertCardShow("Test reader, Test card");
  const int64_t closed = shown == 0 ? OGD_ReinsertCardClose() : -1;
  const char* log = NULL;
  OGD_GetLog(&log);
  printf("OGD_ReinsertCardShow: %lld, OGD_ReinsertCardClose: %lld\n%s", (long long)shown, (long long)closed,
         log != NULL ? log : "");
  return shown == 0 && closed == 0 ? 0 : 1;
}
