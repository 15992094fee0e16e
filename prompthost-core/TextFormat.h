// Fills the placeholders of the host's message and answer formats: %@ takes a text, %d a decimal number,
// each from the arguments in order; "%%" is a percent sign. A placeholder without an argument left becomes
// empty, so a format can never read past what it was given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace PromptHost {

using FormatArgument = std::variant<std::string_view, std::int64_t>;

std::string FormatText(std::string_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace PromptHost
