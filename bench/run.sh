#!/usr/bin/env bash
# Builds the benchmarks and runs them all under a virtual display of their own; prints medians and ratios.
#   bench/run.sh [--quick] [--baseline SERVER] [--signerdlg-only]
#     --quick           fewer runs, for a smoke check
#     --baseline SERVER measures another build of OrvSignerDlg (say, of an earlier commit) beside this one
#     --signerdlg-only  only the OrvSignerDlg figures
# Installs the project's packages and zenity, the program the windows are compared with, when missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
quick=""
runs=20
baseline=()
only_signerdlg=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --quick) quick="--quick"; runs=4 ;;
    --baseline) baseline=(--baseline "$(realpath "$2")"); shift ;;
    --signerdlg-only) only_signerdlg=1 ;;
    *) echo "bench: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

bash "$root/scripts/setup.sh"
if ! command -v zenity >/dev/null; then
  echo "bench: installing zenity for the comparison"
  sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends zenity >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=ON >/dev/null
if [[ -n "$only_signerdlg" ]]; then
  cmake --build "$build" -j2 --target OrvSignerDlg >/dev/null
else
  cmake --build "$build" -j2 --target OrvSignerDlg PromptHost OrvGUIDialogs bench_instant_host \
    bench_library_overhead bench_window_timer bench_bare_wx_dialog bench_rtf_preview >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, without a window manager, so that the X server's CPU is ours to measure.
for n in $(seq 91 140); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
  export DISPLAY=":$n"
  break
done
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

echo "== machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine skews every figure)"
echo
echo "== OrvSignerDlg"
python3 "$root/bench/signerdlg_bench.py" "$build/signerdlg/OrvSignerDlg" "$root/schemas" "$xvfb_pid" $quick "${baseline[@]}"
[[ -n "$only_signerdlg" ]] && exit 0
echo
echo "== library"
"$build/bench/bench_library_overhead" "$build/bench/bench_instant_host" $([[ -n "$quick" ]] && echo 100 || echo 500)
echo
echo "== RTF preview: reading and cutting into rows"
"$build/bench/bench_rtf_preview" --benchmark_min_time=$([[ -n "$quick" ]] && echo 0.05 || echo 0.5) 2>/dev/null | grep -E "^(Read|Benchmark)"
echo
echo "== windows: exec to map, Return to exit, peak RSS ($runs interleaved runs each)"
host="$build/prompthost/PromptHost"
# Documents of lines, the confirmation's preview, certificates and list entries: "@FILE" arguments, which
# window_timer passes by reference to a memory file as the dialog library does.
python3 "$root/bench/window_arguments.py" "$work"
confirm="$host -window SignatureConfirm -lang 2 -version 1.0 -hashAlg SHA-256 -hashVal 3A:7F:00:12 -selectedCert 0"
confirm="$confirm -certs @$work/certs -rtf @$work/rtf-1MB -data"
# The confirmation with short texts, for its 400 KB texts one at a time.
short_confirm="$host -window SignatureConfirm -lang 2 -version 1.0 -hashAlg SHA-256 -selectedCert 0 -data eA=="
declare -A commands=(
  [question]="$host -window YesNoDialog -lang 2 -message Podepsat? -button 0"
  [message]="$host -window MessageBox -message Hotovo -icon 0"
  [message-10KB]="$host -window MessageBox -message @$work/text-10240 -icon 0"
  [message-1MB]="$host -window MessageBox -message @$work/text-1048576 -icon 0"
  [message-10MB]="$host -window MessageBox -message @$work/text-10485760 -icon 0"
  [confirm-10KB]="$confirm @$work/data-10240"
  [confirm-1MB]="$confirm @$work/data-1048576"
  [confirm-10MB]="$confirm @$work/data-10485760"
  [items-500]="$host -window SelectItem -lang 2 -selectedItem 0 -items @$work/items-500"
  [items-100000]="$host -window SelectItem -lang 2 -selectedItem 70000 -items @$work/items-100000"
  [pkcs12]="$host -window SelectPKCS12 -lang 2 -filename /tmp/podpis.p12"
  [pkcs12-400KB]="$host -window SelectPKCS12 -lang 2 -filename @$work/para-409600"
  [question-400KB]="$host -window YesNoDialog -lang 2 -message Podepsat? -info @$work/para-409600 -button 0"
  [save]="$host -window FileSave -lang 2 -message Uložit -fileFilter PDF(pdf) -filename orv-bench-$$"
  [save-title-400KB]="$host -window FileSave -lang 2 -message @$work/para-409600 -fileFilter PDF(pdf) -filename orv-bench-$$"
  [save-filter-400KB]="$host -window FileSave -lang 2 -message Uložit -fileFilter @$work/filter-409600 -filename orv-bench-$$"
  [cert-view]="$host -window DisplayCert -cert @$work/cert"
  [cert-view-400KB]="$host -window DisplayCert -cert @$work/cert-cn-409600"
  [select-cert]="$host -window CertificateSelect -lang 2 -selectedCert 0 -certs @$work/certs-one"
  [select-cert-400KB]="$host -window CertificateSelect -lang 2 -selectedCert 0 -certs @$work/certs-cn-409600"
  [select-validto-400KB]="$host -window CertificateSelect -lang 2 -selectedCert 0 -certs @$work/certs-validto-409600"
  [confirm]="$short_confirm -hashVal 3A:7F:00:12 -certs @$work/certs-one"
  [confirm-holder-400KB]="$short_confirm -hashVal 3A:7F:00:12 -certs @$work/certs-holder-409600"
  [confirm-validity-400KB]="$short_confirm -hashVal 3A:7F:00:12 -certs @$work/certs-validity-409600"
  [confirm-hash-400KB]="$short_confirm -hashVal @$work/para-409600 -certs @$work/certs-one"
  [items-2]="$host -window SelectItem -lang 2 -selectedItem 0 -items @$work/items-2"
  [items-400KB]="$host -window SelectItem -lang 2 -selectedItem 0 -items @$work/items-409600"
  [reinsert]="$host -window ReinsertCard -lang 2 -message Čtečka"
  [reinsert-400KB]="$host -window ReinsertCard -lang 2 -message @$work/para-409600"
  [zenity-question]="$(command -v zenity) --question --text Podepsat?"
  [bare-wx]="$build/bench/bench_bare_wx_dialog"
  [bare-wx-nogl]="/usr/bin/env GDK_GL=disable $build/bench/bench_bare_wx_dialog"
)
# Return is typed in the password field: Tab from the window to the path field, Tab to the password.
# The confirmation, the certificate selection and the PKCS#12 window take their accepting answer only once they
# have had the keyboard for half a second: Return is timed from 0.7 s after the window was focused.
declare -A timer_options=([pkcs12]="--accept-delay 700 --keys Tab,Tab" [pkcs12-400KB]="--accept-delay 700 --keys Tab,Tab")
for name in confirm-10KB confirm-1MB confirm-10MB confirm confirm-holder-400KB confirm-validity-400KB \
  confirm-hash-400KB select-cert select-cert-400KB select-validto-400KB; do
  timer_options[$name]="--accept-delay 700"
done
# Texts of 400 KB, each beside the same window with short texts.
long_texts=(question-400KB pkcs12-400KB save save-title-400KB save-filter-400KB cert-view cert-view-400KB select-cert
  select-cert-400KB select-validto-400KB confirm confirm-holder-400KB confirm-validity-400KB confirm-hash-400KB items-2
  items-400KB reinsert reinsert-400KB)
order=(question message zenity-question bare-wx bare-wx-nogl message-10KB message-1MB message-10MB confirm-10KB
  confirm-1MB confirm-10MB items-500 items-100000 pkcs12 "${long_texts[@]}")
for i in $(seq "$runs"); do
  for name in "${order[@]}"; do
    # shellcheck disable=SC2086
    if line=$("$build/bench/bench_window_timer" ${timer_options[$name]:-} -- ${commands[$name]} 2>/dev/null); then
      echo "$name $line" >> "$work/windows"
    else
      echo "$name failed" >> "$work/windows"
    fi
  done
done
python3 - "$work/windows" "${order[*]}" <<'PY'
import statistics, sys
rows = {}
failed = {}
for line in open(sys.argv[1]):
    parts = line.split()
    if parts[1] == "failed":
        failed[parts[0]] = failed.get(parts[0], 0) + 1
        continue
    rows.setdefault(parts[0], []).append([float(x) for x in parts[1:4]])
med = {name: [statistics.median(r[i] for r in runs) for i in range(3)] for name, runs in rows.items()}
print("%-16s %12s %14s %12s %6s" % ("program", "to window ms", "Return→exit ms", "peak RSS MB", "runs"))
for name in sys.argv[2].split():
    if name in med:
        m = med[name]
        print("%-16s %12.1f %14.1f %12.1f %6d%s" % (name, m[0], m[1], m[2], len(rows[name]),
              "  (%d failed)" % failed[name] if name in failed else ""))
    elif name in failed:
        print("%-16s all %d runs failed" % (name, failed[name]))
def ratio(a, b, i):
    return med[a][i] / med[b][i] if a in med and b in med else float("nan")
print()
print("question / bare wx, to window: %.2f (goal <= 1.1)" % ratio("question", "bare-wx", 0))
# PromptHost leaves OpenGL unloaded (GDK_GL=disable); the same dialog built the same way is the fair match.
print("question / bare wx without OpenGL, to window: %.2f (goal <= 1.1)" % ratio("question", "bare-wx-nogl", 0))
print("question / zenity, to window:  %.2f (goal <= 0.6)" % ratio("question", "zenity-question", 0))
print("question peak RSS: %.1f MB (goal <= 40 MB)" % med.get("question", [0, 0, float("nan")])[2])
print("Return to exit, worst PromptHost window: %.1f ms (goal <= 20 ms)"
      % max(med[n][1] for n in med if not n.startswith(("zenity", "bare"))))
print()
short = {"question-400KB": "question", "pkcs12-400KB": "pkcs12", "save-title-400KB": "save",
         "save-filter-400KB": "save", "cert-view-400KB": "cert-view", "select-cert-400KB": "select-cert",
         "select-validto-400KB": "select-cert", "confirm-holder-400KB": "confirm", "confirm-validity-400KB": "confirm",
         "confirm-hash-400KB": "confirm", "items-400KB": "items-2", "reinsert-400KB": "reinsert",
         "message-1MB": "message"}
for long, brief in short.items():
    print("%s / %s, to window: %.2f, Return to exit: %.2f (goal <= 2)"
          % (long, brief, ratio(long, brief, 0), ratio(long, brief, 1)))
PY
