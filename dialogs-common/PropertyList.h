// Property lists through libplist's C API, and the outer layers of the transfer format: a root array
// serialized as an XML property list, its bytes in base64.
#pragma once

#include <plist/plist.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace OrvDialogs {

struct PlistDeleter {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistDeleter>;

// The XML document of the node, empty when it cannot be serialized.
std::string ToXmlPropertyList(plist_t node);

// Any encoding libplist reads (XML or binary); null when the bytes are no property list.
PlistHandle ParsePropertyList(std::string_view bytes);

// Base64 of the XML document of `rootArray`; empty when it cannot be serialized.
std::string EncodeTransferText(plist_t rootArray);

// The root array of a transfer text; null when the text does not decode to a property list whose root is
// a non-empty array.
PlistHandle DecodeTransferText(std::string_view text);

// A list of texts as a transfer text (root array of strings); empty when it cannot be serialized.
std::string EncodeStringArray(const std::vector<std::string>& texts);

// Appends the texts of a transfer text to `out`. Returns 0, or 7 when the text does not parse, the root
// array is empty or an element is not a string.
int DecodeStringArray(std::string_view text, std::vector<std::string>& out);

// The value of a string node, or nothing for a node of another type (or no node).
bool GetStringValue(plist_t node, std::string& out);

}  // namespace OrvDialogs
