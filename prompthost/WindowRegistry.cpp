/*
 * Holds one factory per resource name and runs it anew on each Create; registering a name again
 * replaces its earlier factory.
 */
#include "prompthost/WindowRegistry.h"

namespace PromptHost {

void WindowRegistry::Register(std::string resourceName, Factory factory) {
  m_factories.insert_or_assign(std::move(resourceName), std::move(factory));
}

std::unique_ptr<ControllerLayout> WindowRegistry::Create(std::string_view resourceName) const {
  const auto found = m_factories.find(resourceName);
  return found == m_factories.end() ? nullptr : found->second();
}

}  // namespace PromptHost
