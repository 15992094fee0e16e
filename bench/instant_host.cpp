// A host that answers a message box at once, for measuring what the library adds to starting a process.
#include <unistd.h>

#include <cstring>

int main() {
  const char answer[] = "MessageBox -log ";
  return ::write(STDOUT_FILENO, answer, std::strlen(answer)) < 0 ? 1 : 0;
}
