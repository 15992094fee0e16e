// The windows by their "-window" name, and the one way in: the window the command line names is found, its
// arguments read, and only then is it shown.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "prompthost-core/HostWindow.h"

namespace PromptHost {

class WindowRegistry {
 public:
  using Factory = std::function<std::unique_ptr<HostWindow>()>;

  void Register(std::string_view windowName, Factory factory);
  // Null when no window has that name; names are compared exactly.
  std::unique_ptr<HostWindow> Create(std::string_view windowName) const;

  // Reads "-window" from the command line (prompthost-core/AppUtils.h), finds the window and reads its
  // arguments; `show` then starts the toolkit and shows it. Returns the exit status: 1 for a missing name
  // and for an unknown one (which is logged), the window's refusal, or what `show` returns.
  int Open(const std::function<int(HostWindow&)>& show) const;

 private:
  std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace PromptHost
