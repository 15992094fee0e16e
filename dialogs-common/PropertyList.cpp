/*
 * Wraps libplist for reading and writing property lists and adds the base64 layer of the transfer
 * text. Encoding builds a node tree, serializes it to XML and encodes the bytes; decoding runs the
 * same steps backwards and checks the root before handing it on. Trees are owned by a PlistHandle,
 * which frees the root with its children, so nodes fetched from an array are borrowed and must not
 * outlive it.
 */
#include "dialogs-common/PropertyList.h"

#include <string.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "dialogs-common/Base64.h"

namespace OrvDialogs {
namespace {

constexpr int kFailure = 7;

struct MallocFree {
  void operator()(char* text) const { std::free(text); }
};

}  // namespace

std::string ToXmlPropertyList(plist_t node) {
  char* raw = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node, &raw, &length);
  // Takes over the buffer before the string is built, so it is released even if that allocation
  // throws. `raw` starts as null, which stands for a failed serialization.
  const std::unique_ptr<char, MallocFree> xml(raw);
  return xml ? std::string(xml.get(), length) : std::string();
}

PlistHandle ParsePropertyList(std::string_view bytes) {
  // libplist takes a 32-bit length; a longer input would be cut by the cast below.
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    return nullptr;
  }
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
  return PlistHandle(root);
}

std::string EncodeTransferText(plist_t rootArray) {
  const std::string xml = ToXmlPropertyList(rootArray);
  return Base64::Encode(reinterpret_cast<const unsigned char*>(xml.data()), xml.size());
}

PlistHandle DecodeTransferText(std::string_view text) {
  PlistHandle root = ParsePropertyList(Base64::DecodeSkippingForeign(text));
  if (!root || plist_get_node_type(root.get()) != PLIST_ARRAY || plist_array_get_size(root.get()) == 0) {
    return nullptr;
  }
  return root;
}

std::string EncodeStringArray(const std::vector<std::string>& texts) {
  const PlistHandle array(plist_new_array());
  for (const std::string& text : texts) {
    // The array takes ownership of the new node, so it is not freed here. Passing c_str() ends a
    // text at its first NUL.
    plist_array_append_item(array.get(), plist_new_string(text.c_str()));
  }
  return EncodeTransferText(array.get());
}

int DecodeStringArray(std::string_view text, std::vector<std::string>& out) {
  const PlistHandle root = DecodeTransferText(text);
  if (!root) {
    return kFailure;
  }
  // Texts are collected apart and appended only after the loop, so a non-string element late in
  // the list leaves `out` untouched.
  std::vector<std::string> texts;
  const std::uint32_t count = plist_array_get_size(root.get());
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string value;
    if (!GetStringValue(plist_array_get_item(root.get(), i), value)) {
      return kFailure;
    }
    texts.push_back(std::move(value));
  }
  out.insert(out.end(), texts.begin(), texts.end());
  return 0;
}

bool GetStringValue(plist_t node, std::string& out) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) {
    return false;
  }
  // A string read from XML may hold a NUL byte: the library's copying getter then stops the process with
  // an assertion, and its text ends at the NUL although the recorded length goes on. Take the text up to
  // the NUL.
  std::uint64_t length = 0;
  const char* value = plist_get_string_ptr(node, &length);
  out = value != nullptr ? std::string(value, ::strnlen(value, length)) : std::string();
  return true;
}

}  // namespace OrvDialogs
