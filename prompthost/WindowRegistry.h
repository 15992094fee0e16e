// The controller windows' layouts, by resource name ("SignatureConfirm", "CertificateSelect",
// "CertificateSelect2", "ListSelect", "SelectPKCS12", "ReinsertCard"). A name without a layout cannot be
// opened.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "prompthost-core/AppDelegate.h"
#include "prompthost/ControllerWindow.h"

namespace PromptHost {

class WindowRegistry {
 public:
  // Builds the window and its controller; the window belongs to the toolkit, the controller to the window.
  using Factory = std::function<ControllerWindow*(AppDelegate&)>;

  void Register(std::string resourceName, Factory factory);
  bool Has(std::string_view resourceName) const;
  // Null when no layout has that name.
  ControllerWindow* Create(std::string_view resourceName, AppDelegate& delegate) const;

 private:
  std::map<std::string, Factory, std::less<>> m_factories;
};

// Logged when a controller window cannot be built.
inline constexpr const char* kNoControllerLogLine = "winController == nil when trying to open";

// The layouts this program ships.
WindowRegistry ControllerLayouts();

}  // namespace PromptHost
