// OGD_MessageBox against a host that answers at once, beside spawning that host directly and reading its
// output, interleaved. Prints the medians and their difference, first for this small process, then again
// once it holds as much memory as a large client (a browser, an office suite): starting a process must not
// copy the caller's memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dialogs-lib/OrvGUIDialogs.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool SpawnAndRead(const char* host) {
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) {
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(host), nullptr};
  pid_t pid = -1;
  const int error = posix_spawn(&pid, host, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t count; (count = ::read(output[0], buffer, sizeof buffer)) > 0;) {
    answer.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(output[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return error == 0 && answer.starts_with("MessageBox");
}

struct Medians {
  double library;
  double direct;
};

// Null when a call fails.
std::optional<Medians> Measure(const char* host, int runs) {
  std::vector<double> library;
  std::vector<double> direct;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    if (OGD_MessageBox("Hotovo", nullptr, 0) != 0) {
      std::fprintf(stderr, "OGD_MessageBox failed\n");
      return std::nullopt;
    }
    library.push_back(Milliseconds(Clock::now() - start));
    start = Clock::now();
    if (!SpawnAndRead(host)) {
      std::fprintf(stderr, "direct spawn failed\n");
      return std::nullopt;
    }
    direct.push_back(Milliseconds(Clock::now() - start));
  }
  return Medians{Median(library), Median(direct)};
}

void Print(const char* caller, int runs, const Medians& medians) {
  std::printf("library overhead, %s (%d interleaved runs):\n", caller, runs);
  std::printf("  OGD_MessageBox, instant host   median %.3f ms\n", medians.library);
  std::printf("  spawn + read, same host        median %.3f ms\n", medians.direct);
  std::printf("  overhead                       %.3f ms (goal <= 2 ms), ratio %.2f\n", medians.library - medians.direct,
              medians.library / medians.direct);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s INSTANT_HOST [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 500;
  OGD_SetAppPath(argv[1]);
  const std::optional<Medians> small = Measure(argv[1], runs);
  if (!small) {
    return 1;
  }
  Print("small caller", runs, *small);

  constexpr std::size_t kLargeCallerBytes = std::size_t{1} << 30;
  std::vector<char> held(kLargeCallerBytes, 1);  // every page written, so that each is really there
  const std::optional<Medians> large = Measure(argv[1], runs);
  if (!large) {
    return 1;
  }
  Print("caller holding 1 GiB", runs, *large);
  return held.back() == 1 ? 0 : 1;  // read after the runs, so that the memory is held through them
}
