/*
 * Converts property lists to JSON values and back by running a Python script through the shell.
 * Read and Write pass their data through scratch files in the temporary directory, which they
 * remove once the result is loaded.
 */
#include "PlistTool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace PlistTool {
namespace {

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The process id separates test programs, but calls within one process reuse the same paths and so
// must not overlap.
std::filesystem::path ScratchPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("orv-plist-" + std::to_string(::getpid()) + "-" + name);
}

// The shell splits the arguments and carries out the redirection that Read appends; a nonzero
// status throws.
void Run(const std::string& arguments) {
  const std::string command = std::string(ORV_PYTHON3) + " " + ORV_PLIST_TOOL + " " + arguments;
  if (std::system(command.c_str()) != 0) {
    throw std::runtime_error("failed: " + command);
  }
}

}  // namespace

nlohmann::json Read(const std::string& document) {
  const auto input = ScratchPath("in.plist");
  const auto output = ScratchPath("out.json");
  WriteFile(input, document);
  Run("read " + input.string() + " > " + output.string());
  const nlohmann::json value = nlohmann::json::parse(ReadFile(output));
  std::filesystem::remove(input);
  std::filesystem::remove(output);
  return value;
}

std::string Write(const nlohmann::json& value, const std::string& format) {
  const auto input = ScratchPath("in.json");
  const auto output = ScratchPath("out.plist");
  WriteFile(input, value.dump());
  Run("write " + format + " " + input.string() + " " + output.string());
  const std::string document = ReadFile(output);
  std::filesystem::remove(input);
  std::filesystem::remove(output);
  return document;
}

}  // namespace PlistTool
