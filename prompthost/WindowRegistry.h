// The controller windows' layouts, by resource name ("SignatureConfirm", "CertificateSelect",
// "ListSelect", "SelectPKCS12", "ReinsertCard"). A name without a layout cannot be opened.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "prompthost-core/AppDelegate.h"
#include "prompthost/LayoutWindow.h"

namespace PromptHost {

// One run of a controller window. Its arguments are read before the window system starts, so that a
// refused command line ends the run without needing a display.
class ControllerLayout {
 public:
  virtual ~ControllerLayout() = default;
  // 0, or the status the run ends with; the window's answer, where it has one, is then already written.
  virtual int processArgs() = 0;
  // The window's language (0 Czech, 1 Slovak, 2 English), once the arguments are read.
  virtual int language() const = 0;
  // Builds the window and its controller from the arguments read; the window belongs to the toolkit, the
  // controller to the window.
  virtual LayoutWindow* Create(AppDelegate& delegate) = 0;
};

class WindowRegistry {
 public:
  using Factory = std::function<std::unique_ptr<ControllerLayout>()>;

  void Register(std::string resourceName, Factory factory);
  // Null when no layout has that name.
  std::unique_ptr<ControllerLayout> Create(std::string_view resourceName) const;

 private:
  std::map<std::string, Factory, std::less<>> m_factories;
};

// Logged when a controller window cannot be built.
inline constexpr const char* kNoControllerLogLine = "winController == nil when trying to open";

// The layouts this program ships.
WindowRegistry ControllerLayouts();

}  // namespace PromptHost
