/*
 * Passes GDK_BACKEND and DISPLAY to PreferredDisplayBackends and restricts GDK only when that
 * returns a list.
 */
#include "signerdlg/app/DisplayBackend.h"

#include <gdk/gdk.h>

#include <cstdlib>

#include "support/DisplayBackends.h"

namespace OrvSignerDlg {

void PreferXServer() {
  if (const auto backends = OrvUtils::PreferredDisplayBackends(std::getenv("GDK_BACKEND"), std::getenv("DISPLAY"))) {
    gdk_set_allowed_backends(backends->c_str());
  }
}

}  // namespace OrvSignerDlg
