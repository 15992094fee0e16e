// Preloaded into OrvSignerDlg by a test. A change to the environment or the locale while another thread of
// the program runs can free the memory that thread's getenv is reading, or change what its conversions read
// midway; the first change made beside such a thread ends the process with kStatus and names it on standard
// error.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kStatus = 86;

std::string ReadName(const std::string& commFile) {
  std::ifstream file(commFile);
  std::string name;
  std::getline(file, name);
  return name;
}

// The threads of the program itself. The toolkit's libraries start threads of their own as the toolkit
// starts (the main context, a worker pool) and name them; a thread that nobody named bears the program's name.
int ProgramThreadCount() {
  const std::string programName = ReadName("/proc/self/comm");
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return 1;
  int count = 0;
  while (const dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] != '.' && ReadName(std::string("/proc/self/task/") + task->d_name + "/comm") == programName) {
      ++count;
    }
  }
  ::closedir(tasks);
  return count;
}

void WriteError(const char* text) { static_cast<void>(::write(STDERR_FILENO, text, std::strlen(text))); }

void RequireOneProgramThread(const char* change, const char* name) {
  if (ProgramThreadCount() > 1) {
    WriteError(change);
    WriteError(" beside another thread: ");
    WriteError(name);
    WriteError("\n");
    ::_exit(kStatus);
  }
}

template <typename Function>
Function Next(const char* symbol) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" int setenv(const char* name, const char* value, int overwrite) {
  RequireOneProgramThread("setenv", name);
  static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
  return next(name, value, overwrite);
}

extern "C" int unsetenv(const char* name) {
  RequireOneProgramThread("unsetenv", name);
  static const auto next = Next<int (*)(const char*)>("unsetenv");
  return next(name);
}

extern "C" int putenv(char* assignment) {
  RequireOneProgramThread("putenv", assignment);
  static const auto next = Next<int (*)(char*)>("putenv");
  return next(assignment);
}

// Asking for the current locale (a null name) changes nothing.
extern "C" char* setlocale(int category, const char* locale) {
  if (locale != nullptr) {
    RequireOneProgramThread("setlocale", locale);
  }
  static const auto next = Next<char* (*)(int, const char*)>("setlocale");
  return next(category, locale);
}
