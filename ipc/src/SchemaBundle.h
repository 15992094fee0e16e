// Gathers a schema document and every document it refers to into one document whose references are all
// local JSON pointers, so that the validator never resolves anything across documents itself.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace OrvIpcComm::detail {

// The member of the bundle's root that holds the referenced documents, in order of discovery.
inline constexpr const char* kBundledDocumentsKey = "orvIpcBundledDocuments";

// Reads the documents as draft 7 does: only the members that hold schemas are searched for "$ref" and "$id"
// (never data such as "enum", names under "properties", or unknown members), a "$ref" makes every member
// beside it count for nothing, and an "$id" is an address of its schema, so that a reference to it reads
// no file. rootUri is where the root was read from. Other documents are fetched once each by absolute URI
// without fragment.
nlohmann::json BundleSchema(nlohmann::json root, const std::string& rootUri,
                            const std::function<nlohmann::json(const std::string& uri)>& loadDocument);

}  // namespace OrvIpcComm::detail
