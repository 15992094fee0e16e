/*
 * Asks glibc for the current frames and their names and joins them with line breaks, cutting the
 * stack at a fixed depth.
 */
#include "dialogs-common/CallStack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace OrvDialogs {
namespace {

constexpr int kMaxStackFrames = 64;

}  // namespace

std::string CallStack() {
  void* frames[kMaxStackFrames];
  const int count = ::backtrace(frames, kMaxStackFrames);
  // backtrace_symbols returns one malloc'd block holding the pointers and the texts, so a single
  // free releases all of it.
  const std::unique_ptr<char*, decltype(&std::free)> names(::backtrace_symbols(frames, count), &std::free);
  std::string stack;
  for (int i = 0; names && i < count; ++i) {
    stack += i == 0 ? "" : "\n";
    stack += names.get()[i];
  }
  return stack;
}

}  // namespace OrvDialogs
