/*
 * Resolves the arguments after the program name, then puts argv[0] back in front and builds a
 * null-terminated pointer array into the stored strings.
 */
#include "prompthost/ResolvedCommandLine.h"

#include "dialogs-common/ArgumentReference.h"
#include "prompthost-core/HostLog.h"

namespace PromptHost {

ResolvedCommandLine::ResolvedCommandLine(int argc, char** argv) : m_arguments(argv + 1, argv + argc) {
  for (const std::string& problem : OrvDialogs::ArgumentReference::ResolveAll(m_arguments)) {
    HostLog::LogLine(problem);
    m_complete = false;
  }
  m_arguments.insert(m_arguments.begin(), argv[0]);
  // Pointers are taken only after the insert, which may move the strings.
  for (std::string& argument : m_arguments) {
    m_pointers.push_back(argument.data());
  }
  m_pointers.push_back(nullptr);
}

}  // namespace PromptHost
