#include "ipc/MessageReader.h"

#include <string>

namespace OrvIpcComm {
namespace {

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// The library's own document builder, with a count of the open arrays and objects.
class DepthLimitedBuilder {
 public:
  DepthLimitedBuilder(Json& result, std::size_t maxDepth) : m_builder(result, true), m_maxDepth(maxDepth) {}

  bool null() { return m_builder.null(); }
  bool boolean(bool value) { return m_builder.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return m_builder.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return m_builder.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return m_builder.number_float(value, text);
  }
  bool string(Json::string_t& value) { return m_builder.string(value); }
  bool binary(Json::binary_t& value) { return m_builder.binary(value); }
  bool key(Json::string_t& value) { return m_builder.key(value); }

  bool start_object(std::size_t count) {
    Enter();
    return m_builder.start_object(count);
  }
  bool end_object() {
    --m_depth;
    return m_builder.end_object();
  }
  bool start_array(std::size_t count) {
    Enter();
    return m_builder.start_array(count);
  }
  bool end_array() {
    --m_depth;
    return m_builder.end_array();
  }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return m_builder.parse_error(position, token, error);
  }

 private:
  void Enter() {
    if (++m_depth > m_maxDepth) {
      throw MessageTooDeep("message nested deeper than " + std::to_string(m_maxDepth) + " levels");
    }
  }

  DomBuilder m_builder;
  std::size_t m_maxDepth;
  std::size_t m_depth = 0;
};

// JSON's own white space; the stream's (and the locale's) idea of space is wider.
bool IsJsonWhiteSpace(std::istream::int_type c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<nlohmann::json> ReadMessage(std::istream& input, std::size_t maxDepth) {
  // Without this, white space before the end would reach the parser as a value cut short.
  while (IsJsonWhiteSpace(input.peek())) {
    input.get();
  }
  if (input.peek() == std::istream::traits_type::eof()) {
    return std::nullopt;
  }
  Json message;
  DepthLimitedBuilder builder(message, maxDepth);
  // Not strict: the value ends at its closing bracket and the next message stays in the stream.
  Json::sax_parse(input, &builder, nlohmann::json::input_format_t::json, /*strict=*/false);
  return message;
}

}  // namespace OrvIpcComm
