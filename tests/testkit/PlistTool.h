// Runs plist_tool.py beside this file: property lists read and written by Python's plistlib.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace PlistTool {

// The property list document as plistlib reads it.
nlohmann::json Read(const std::string& document);

// The value as plistlib writes it, "xml" or "binary".
std::string Write(const nlohmann::json& value, const std::string& format);

}  // namespace PlistTool
