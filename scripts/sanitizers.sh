#!/usr/bin/env bash
# The tests that need no display under AddressSanitizer + UndefinedBehaviorSanitizer, and the IPC and
# dialog library tests (two threads calling the library among them) under ThreadSanitizer, each in a
# build folder of its own (build-asan, build-tsan). Prints one line per stage; on a failure it prints that
# stage's test output and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# stage <build folder> <sanitizers> <test folders> -- <targets>
stage() {
  local build=$1 sanitizers=$2
  shift 2
  local folders=()
  while [[ $1 != -- ]]; do folders+=("$1"); shift; done
  shift
  local log="$build/sanitizer-stage.log"
  mkdir -p "$build"
  # Warnings are the main build's business: with sanitizers GCC warns about uninitialized values that are not.
  cmake -S . -B "$build" -DORV_WARNINGS_AS_ERRORS=OFF -DORV_SANITIZE="$sanitizers" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1
  if ! cmake --build "$build" -j"$jobs" --target "$@" >>"$log" 2>&1; then
    cat "$log"
    echo "sanitizers: $sanitizers build failed" >&2
    return 1
  fi
  local folder
  for folder in "${folders[@]}"; do
    # The dialog library's end-to-end tests need the real host and a display: they are not built here.
    if ! ctest --test-dir "$build/tests/$folder" --output-on-failure -j"$jobs" -E '^dialogs_lib_host_tests' \
      >>"$log" 2>&1; then
      cat "$log"
      echo "sanitizers: $sanitizers tests in tests/$folder failed" >&2
      return 1
    fi
  done
  echo "sanitizers: $sanitizers clean (tests/${folders[*]// /, tests/})"
}

stage build-asan address,undefined support log ipc dialogs-common dialogs-lib prompthost-core -- \
  support_tests log_tests ipc_tests dialogs_common_tests dialogs_lib_tests fake_prompt_host dialogs_lib_c_test \
  prompthost_core_tests
stage build-tsan thread ipc dialogs-lib -- ipc_tests dialogs_lib_tests fake_prompt_host dialogs_lib_c_test
