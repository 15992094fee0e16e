/*
 * Converts strings by running iconv in a loop and collecting its output chunk by chunk. The other
 * entry points all lead to the Convert overload that takes an ErrHandler: it replaces empty
 * encoding names by defaults, opens a descriptor and asks the handler what to write for input that
 * iconv rejects. The default char encoding and the default handler of each type pair are
 * process-wide and not locked.
 */
#include "support/OrvIconv.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace OrvIconv {
namespace {

template <typename CharT>
struct DefaultEncoding {
  // Fixed-width types are named after their code unit width; this platform is little-endian.
  static std::string& Get() {
    // The explicit LE also keeps iconv from putting a byte order mark before the output, which
    // plain UTF-16 or UTF-32 may do.
    static std::string name = "UTF-" + std::to_string(sizeof(CharT) * 8) + "LE";
    return name;
  }
};

// The width of char says nothing about its encoding, so char gets a name of its own. Get returns a
// reference because SetDefaultEncoding assigns through it.
template <>
struct DefaultEncoding<char> {
  static std::string& Get() {
    static std::string name = "UTF-8";
    return name;
  }
};

// Held in a function so that it exists before any conversion that runs during static initialisation.
template <typename From, typename To>
ErrHandler<From, To>& DefaultErrHandler() {
  static ErrHandler<From, To> handler = &HandleErrEscapeNewCharSafe<From, To>;
  return handler;
}

template <typename CharT>
std::string ResolveEncoding(const std::string& name) {
  return name.empty() ? DefaultEncoding<CharT>::Get() : name;
}

// Closes the descriptor on every way out of Convert, including an exception from a handler. The
// failure value -1 must be sorted out before a handle is made, or it would be passed to
// iconv_close.
struct IconvCloser {
  void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

// Upper limit for the initial output buffer, not for the result: longer output is gathered over
// several steps.
constexpr std::size_t kMaxChunkBytes = 1048576;

}  // namespace

template <typename To, typename From>
std::basic_string<To> Convert(const std::basic_string<From>& input, const ErrHandler<From, To>& handler,
                              const std::string& sourceEncoding, const std::string& targetEncoding) {
  const std::string source = ResolveEncoding<From>(sourceEncoding);
  const std::string target = ResolveEncoding<To>(targetEncoding);

  iconv_t raw = iconv_open(target.c_str(), source.c_str());
  if (raw == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv_open from encoding '" + source + "' to '" + target + "' failed");
  }
  const IconvHandle descriptor(raw);

  const std::size_t inputBytes = input.size() * sizeof(From);
  // Counted in units of To: three char give room for 3 units, two 4-byte wchar_t (8 bytes) for 32.
  // This is a first guess that the loop corrects if it is too small; empty input gives 0, which is
  // enough.
  std::size_t capacity = std::min(inputBytes * sizeof(From), kMaxChunkBytes / sizeof(To));
  std::basic_string<To> buffer(capacity, To{});
  std::basic_string<To> result;

  auto convertStep = [&](char** in, std::size_t* inLeft) {
    // Fetched anew in each step, because growing the buffer may move its storage.
    char* out = reinterpret_cast<char*>(buffer.data());
    std::size_t outLeft = capacity * sizeof(To);
    const std::size_t status = iconv(descriptor.get(), in, inLeft, &out, &outLeft);
    // Saved at once, since the append below may allocate and change errno.
    const int error = errno;
    const std::size_t produced = capacity - outLeft / sizeof(To);
    result.append(buffer.data(), produced);
    return std::make_pair(status == static_cast<std::size_t>(-1) ? error : 0, produced);
  };

  convertStep(nullptr, nullptr);  // reset of the conversion state

  // iconv takes a non-const input pointer but never writes through it.
  const From* position = input.data();
  std::size_t bytesLeft = inputBytes;
  for (;;) {
    char* in = reinterpret_cast<char*>(const_cast<From*>(position));
    const auto [error, produced] = convertStep(&in, &bytesLeft);
    // iconv has moved the pointer past what it converted, so the next step resumes there.
    position = reinterpret_cast<const From*>(in);
    if (error == 0) {
      return result;
    }
    if (error == E2BIG) {
      // A character whose output is larger than the whole buffer would never fit: grow the buffer.
      if (produced == 0) {
        // For example, one ISO-8859-1 byte E9 needs two bytes in UTF-8 but starts with a capacity
        // of 1: nothing is produced, the capacity becomes 8 and the same byte is tried again. If
        // something was produced, it is already in the result and the buffer is simply reused.
        capacity = std::max<std::size_t>(capacity * 2, 8);
        buffer.resize(capacity);
      }
      continue;
    }
    // EILSEQ marks an invalid or unconvertible sequence, EINVAL one that is cut off at the end of
    // the input. In both cases the position stands at the start of that sequence.
    if (error == EILSEQ || error == EINVAL) {
      if (!handler) {
        throw std::bad_function_call();
      }
      const From* moved = position;
      // The handler must advance the pointer, or the next step meets the same input again. Its
      // text goes into the result as it is, so it must already be in the target encoding.
      result += handler(moved, bytesLeft);
      bytesLeft -= static_cast<std::size_t>(moved - position) * sizeof(From);
      position = moved;
      continue;
    }
    std::ostringstream message;
    message << "iconv from encoding '" << source << "' to '" << target << "' failed with errno " << error;
    throw std::runtime_error(message.str());
  }
}

template <typename To, typename From>
std::basic_string<To> Convert(const std::basic_string<From>& input, ErrHandlerPtr<From, To> handler,
                              const std::string& sourceEncoding, const std::string& targetEncoding) {
  return Convert<To, From>(input, handler ? ErrHandler<From, To>(handler) : ErrHandler<From, To>(),
                           sourceEncoding, targetEncoding);
}

template <typename To, typename From>
std::basic_string<To> Convert(const std::basic_string<From>& input, const std::string& sourceEncoding,
                              const std::string& targetEncoding) {
  return Convert<To, From>(input, GetDefaultErrHandler<From, To>(), sourceEncoding, targetEncoding);
}

std::wstring MultiByte2WideChar(const std::string& input, const std::string& sourceEncoding) {
  return Convert<wchar_t, char>(input, sourceEncoding, {});
}

std::wstring MultiByte2WideChar(const std::string& input, const ErrHandler<char, wchar_t>& handler,
                                const std::string& sourceEncoding) {
  return Convert<wchar_t, char>(input, handler, sourceEncoding, {});
}

std::wstring MultiByte2WideChar(const std::string& input, ErrHandlerPtr<char, wchar_t> handler,
                                const std::string& sourceEncoding) {
  return Convert<wchar_t, char>(input, handler, sourceEncoding, {});
}

// The {} is the source encoding, not a handler: this call picks the overload that uses the default
// handler.
std::string WideChar2String(const std::wstring& input, const std::string& targetEncoding) {
  return Convert<char, wchar_t>(input, {}, targetEncoding);
}

std::string WideChar2String(const std::wstring& input, const ErrHandler<wchar_t, char>& handler,
                            const std::string& targetEncoding) {
  return Convert<char, wchar_t>(input, handler, {}, targetEncoding);
}

std::string WideChar2String(const std::wstring& input, ErrHandlerPtr<wchar_t, char> handler,
                            const std::string& targetEncoding) {
  return Convert<char, wchar_t>(input, handler, {}, targetEncoding);
}

std::string GetDefaultEncoding() { return DefaultEncoding<char>::Get(); }

// The name is not checked here; one that iconv does not know shows up as an exception in the next
// conversion that uses it.
void SetDefaultEncoding(const std::string& encoding) { DefaultEncoding<char>::Get() = encoding; }

template <typename From, typename To>
const ErrHandler<From, To>& GetDefaultErrHandler() {
  return DefaultErrHandler<From, To>();
}

template <typename From, typename To>
void SetDefaultErrHandler(ErrHandler<From, To> handler) {
  DefaultErrHandler<From, To>() = std::move(handler);
}

// A null pointer removes the default handler, so conversions that rely on it then throw on the
// first bad input.
template <typename From, typename To>
void SetDefaultErrHandler(ErrHandlerPtr<From, To> handler) {
  DefaultErrHandler<From, To>() = handler ? ErrHandler<From, To>(handler) : ErrHandler<From, To>();
}

template <typename From, typename To>
std::basic_string<To> HandleErrEscapeNewCharSafe(const From*& position, std::size_t bytesLeft) {
  if (bytesLeft == 0) {
    return {};
  }
  // Without the unsigned type a negative char would be sign-extended: E9 must come out as '\xe9',
  // not with a row of leading f digits.
  const auto unit = static_cast<std::make_unsigned_t<From>>(*position++);
  std::ostringstream escape;
  escape << "'\\x" << std::hex << static_cast<unsigned long>(unit) << "'";
  // Uses the ignoring handler, because escaping a failure inside the escape text could recurse
  // without end.
  return Convert<To, char>(escape.str(), &HandleErrIgnore<char, To>, {}, {});
}

template <typename From, typename To>
std::basic_string<To> HandleErrIgnore(const From*& position, std::size_t bytesLeft) {
  if (bytesLeft != 0) {
    ++position;
  }
  return {};
}

// The template bodies are visible only here, so each pair of types needs explicit instantiation; a
// pair that is not listed fails at link time.
#define ORV_ICONV_INSTANTIATE(From, To)                                                                  \
  template std::basic_string<To> Convert<To, From>(const std::basic_string<From>&,                       \
                                                   const ErrHandler<From, To>&, const std::string&,      \
                                                   const std::string&);                                  \
  template std::basic_string<To> Convert<To, From>(const std::basic_string<From>&, ErrHandlerPtr<From, To>, \
                                                   const std::string&, const std::string&);              \
  template std::basic_string<To> Convert<To, From>(const std::basic_string<From>&, const std::string&,   \
                                                   const std::string&);                                  \
  template const ErrHandler<From, To>& GetDefaultErrHandler<From, To>();                                 \
  template void SetDefaultErrHandler<From, To>(ErrHandler<From, To>);                                    \
  template void SetDefaultErrHandler<From, To>(ErrHandlerPtr<From, To>);                                 \
  template std::basic_string<To> HandleErrEscapeNewCharSafe<From, To>(const From*&, std::size_t);        \
  template std::basic_string<To> HandleErrIgnore<From, To>(const From*&, std::size_t);

// Pairs a source type with all four targets, itself included, since char to char can still change
// the encoding.
#define ORV_ICONV_INSTANTIATE_FROM(From)   \
  ORV_ICONV_INSTANTIATE(From, char)        \
  ORV_ICONV_INSTANTIATE(From, wchar_t)     \
  ORV_ICONV_INSTANTIATE(From, char16_t)    \
  ORV_ICONV_INSTANTIATE(From, char32_t)

ORV_ICONV_INSTANTIATE_FROM(char)
ORV_ICONV_INSTANTIATE_FROM(wchar_t)
ORV_ICONV_INSTANTIATE_FROM(char16_t)
ORV_ICONV_INSTANTIATE_FROM(char32_t)

}  // namespace OrvIconv
