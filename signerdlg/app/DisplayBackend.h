// The display backend the toolkit starts on: an X server where there is one, so that our shaped frames
// keep their outline and their place (see support/DisplayBackends.h).
#pragma once

namespace OrvSignerDlg {

// Call before the toolkit starts.
void PreferXServer();

}  // namespace OrvSignerDlg
