// Which window a "-window" name opens: one of the simple dialogs, or a controller window built from the
// layout registered under a resource name.
#pragma once

#include <string_view>

namespace PromptHost {

enum class WindowKind { Controller, MessageBox, YesNoDialog, FileOpen, FileSave, DisplayCert, Unknown };

struct WindowTarget {
  WindowKind kind = WindowKind::Unknown;
  // The layout of a controller window.
  std::string_view resourceName;
  // The window opens with no control holding the keyboard focus.
  bool withoutFocusedControl = false;
};

// The layout of the item list, which the "-window" name SelectItem opens.
inline constexpr std::string_view kListSelectLayout = "ListSelect";

// Names are compared exactly.
WindowTarget ResolveWindow(std::string_view windowName);

}  // namespace PromptHost
