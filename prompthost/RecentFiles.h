// The toolkit's file chooser adds every path it hands out to the user's list of recently used files
// (~/.local/share/recently-used.xbel), which other programs show and read. A signing key's file or a signed
// document has no place there.
#pragma once

namespace PromptHost {

// Before the first file panel opens: the toolkit keeps this process's list of recent files in a folder of
// its own (in the user's runtime folder, readable by the user alone), which goes when the process ends. The
// user's list is neither read nor written. Later calls do nothing.
void KeepPathsOutOfRecentFiles();

}  // namespace PromptHost
