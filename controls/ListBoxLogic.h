// The list box's decisions that need no window: where an entry sits in the list (which decides which
// of its corners are rounded against the colour behind the list), and where the selection goes after
// a removal or an arrow key. Indexes are signed; -1 means no selection.
#pragma once

#include <cstddef>
#include <optional>

namespace OrvSignerDlg::wxExtensions {

// Where an entry sits in the list.
enum class ListEntryDrawStyle { First = 0, Middle = 1, Last = 2, Only = 3 };

ListEntryDrawStyle DrawStyleFor(std::size_t index, std::size_t count);

// The selection after the entry at `removed` has been taken out, leaving `countAfter` entries. The
// selected entry keeps the selection when an entry before it goes (its index moves up with it); when
// the selected entry itself goes, the one that moved into its place is selected, or the new last one.
long SelectionAfterRemoval(long selected, long removed, std::size_t countAfter);

enum class ListKey { Up, Down };

// The selection an arrow key moves to, or nothing when the key does not move it (it then goes on to
// other handlers). Down with nothing selected selects the first entry.
std::optional<long> SelectionAfterKey(long selected, ListKey key, std::size_t count);

}  // namespace OrvSignerDlg::wxExtensions
