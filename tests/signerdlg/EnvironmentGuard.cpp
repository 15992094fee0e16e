// Preloaded into OrvSignerDlg by a test. A change to the environment while another thread runs can free
// the memory that thread's getenv is reading; the first change made beside another thread ends the
// process with kStatus and names the variable on standard error.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kStatus = 86;

int ThreadCount() {
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return 1;
  int count = 0;
  while (const dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] != '.') ++count;
  }
  ::closedir(tasks);
  return count;
}

void WriteError(const char* text) { static_cast<void>(::write(STDERR_FILENO, text, std::strlen(text))); }

void RequireOneThread(const char* change, const char* name) {
  if (ThreadCount() > 1) {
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
  RequireOneThread("setenv", name);
  static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
  return next(name, value, overwrite);
}

extern "C" int unsetenv(const char* name) {
  RequireOneThread("unsetenv", name);
  static const auto next = Next<int (*)(const char*)>("unsetenv");
  return next(name);
}

extern "C" int putenv(char* assignment) {
  RequireOneThread("putenv", assignment);
  static const auto next = Next<int (*)(char*)>("putenv");
  return next(assignment);
}
