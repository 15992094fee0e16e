/*
 * Stateless index arithmetic for a list box: the caller passes in the selection and the entry
 * count and gets the new index back.
 */
#include "controls/ListBoxLogic.h"

namespace OrvSignerDlg::wxExtensions {

ListEntryDrawStyle DrawStyleFor(std::size_t index, std::size_t count) {
  if (count == 1) return ListEntryDrawStyle::Only;
  if (index == 0) return ListEntryDrawStyle::First;
  if (index + 1 == count) return ListEntryDrawStyle::Last;
  return ListEntryDrawStyle::Middle;
}

long SelectionAfterRemoval(long selected, long removed, std::size_t countAfter) {
  if (removed < selected) return selected - 1;
  // Also keeps -1, since a valid removed index is above it.
  if (removed > selected) return selected;
  // Removing selected entry 2 of three gives 1; removing the only entry gives -1.
  return static_cast<std::size_t>(removed) >= countAfter ? removed - 1 : removed;
}

std::optional<long> SelectionAfterKey(long selected, ListKey key, std::size_t count) {
  if (key == ListKey::Up) {
    if (selected > 0) return selected - 1;
    return std::nullopt;
  }
  // With nothing selected (-1) the next entry is the first.
  if (static_cast<std::size_t>(selected + 1) < count) return selected + 1;
  return std::nullopt;
}

}  // namespace OrvSignerDlg::wxExtensions
