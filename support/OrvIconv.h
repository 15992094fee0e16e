// Conversion of strings between the character types char, wchar_t, char16_t and char32_t and between
// character encodings, on top of iconv.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace OrvIconv {

// Called for input that cannot be converted: gets the input position (to advance past what it consumes)
// and the number of input bytes still unconverted, returns the text to put into the output instead.
template <typename From, typename To>
using ErrHandler = std::function<std::basic_string<To>(const From*& position, std::size_t bytesLeft)>;

template <typename From, typename To>
using ErrHandlerPtr = std::basic_string<To> (*)(const From*& position, std::size_t bytesLeft);

// Encoding names are iconv names; an empty name selects the default encoding of that side's character
// type: the replaceable default for char ("UTF-8" at start), "UTF-32LE" for wchar_t and char32_t,
// "UTF-16LE" for char16_t. Note the order of the template arguments: target type first.
template <typename To, typename From>
std::basic_string<To> Convert(const std::basic_string<From>& input, const ErrHandler<From, To>& handler,
                              const std::string& sourceEncoding, const std::string& targetEncoding);

// A null handler means none: input that cannot be converted then throws std::bad_function_call.
template <typename To, typename From>
std::basic_string<To> Convert(const std::basic_string<From>& input, ErrHandlerPtr<From, To> handler,
                              const std::string& sourceEncoding, const std::string& targetEncoding);

// Uses the pair's default error handler.
template <typename To, typename From>
std::basic_string<To> Convert(const std::basic_string<From>& input, const std::string& sourceEncoding = {},
                              const std::string& targetEncoding = {});

std::wstring MultiByte2WideChar(const std::string& input, const std::string& sourceEncoding = {});
std::wstring MultiByte2WideChar(const std::string& input, const ErrHandler<char, wchar_t>& handler,
                                const std::string& sourceEncoding = {});
std::wstring MultiByte2WideChar(const std::string& input, ErrHandlerPtr<char, wchar_t> handler,
                                const std::string& sourceEncoding = {});

std::string WideChar2String(const std::wstring& input, const std::string& targetEncoding = {});
std::string WideChar2String(const std::wstring& input, const ErrHandler<wchar_t, char>& handler,
                            const std::string& targetEncoding = {});
std::string WideChar2String(const std::wstring& input, ErrHandlerPtr<wchar_t, char> handler,
                            const std::string& targetEncoding = {});

// The default encoding of char. Set it only while no conversion runs (in practice at start-up).
std::string GetDefaultEncoding();
void SetDefaultEncoding(const std::string& encoding);

// The handler that conversions without an explicit handler use, one per ordered pair of character types;
// at start it is HandleErrEscapeNewCharSafe. Replace it only while no conversion runs.
template <typename From, typename To>
const ErrHandler<From, To>& GetDefaultErrHandler();
template <typename From, typename To>
void SetDefaultErrHandler(ErrHandler<From, To> handler);
template <typename From, typename To>
void SetDefaultErrHandler(ErrHandlerPtr<From, To> handler);

// Replaces one unconvertible code unit by the text '\xNN' (its value in lower-case hex).
template <typename From, typename To>
std::basic_string<To> HandleErrEscapeNewCharSafe(const From*& position, std::size_t bytesLeft);

// Drops one unconvertible code unit.
template <typename From, typename To>
std::basic_string<To> HandleErrIgnore(const From*& position, std::size_t bytesLeft);

}  // namespace OrvIconv
