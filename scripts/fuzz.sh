#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# then runs each for the given number of seconds (default 60), starting from its committed seed corpus.
# New inputs collect in build-fuzz/corpus/<target>, crash inputs in build-fuzz/artifacts/<target>, each
# run's output in build-fuzz/logs/<target>.log. Prints executions and coverage per target; fails when any
# target found a crash.
#   scripts/fuzz.sh [seconds] [target ...]      e.g. scripts/fuzz.sh 600 server_intake
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build-fuzz

bash scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -DORV_FUZZ=ON -DORV_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(server_intake schema_decision answer_parsers host_arguments transfer_decoders file_filter base64 iconv rtf_reader)
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
printf '%-18s %8s %12s %10s %8s %8s  %s\n' target seconds executions exec/s cov ft result
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target" "$build/logs"
  log="$build/logs/$target.log"
  result=clean
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2560 \
      -artifact_prefix="$build/artifacts/$target/" "$build/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    result="FAILED (see $log and $build/artifacts/$target)"
    failed=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  coverage=$(grep -Eo 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
  features=$(grep -Eo 'ft: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
  printf '%-18s %8s %12s %10s %8s %8s  %s\n' "$target" "$seconds" "${executions:-?}" "${speed:-?}" \
    "${coverage:-?}" "${features:-?}" "$result"
done
exit "$failed"
