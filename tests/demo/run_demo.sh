#!/usr/bin/env bash
# Runs the demonstration answered by itself and checks its summary: every dialog shown, answered and
# ended with the status its answer gives, and a screenshot of each window.
# Usage: run_demo.sh <demo.py> <build dir> <output dir> <language>
set -euo pipefail
demo=$1
build=$2
out=$3
language=$4

rm -rf "$out"
status=0
python3 -B "$demo" --build "$build" --out "$out" --lang "$language" --answer >"$out.txt" 2>&1 || status=$?
cat "$out.txt"
[[ $status -eq 0 ]] || { echo "FAIL: the demo ended with status $status"; exit 1; }

summary=$(sed -n '/^=== Summary/,$p' "$out.txt")
for step in BusyDialog MultistepProgressDialog "OrvSignerDlg end" OGD_SetAppPath OGD_SetLanguage \
  OGD_SetOrvSignVersion OGD_YesNoDialog OGD_FileOpenDialog OGD_FileSaveDialog OGD_DisplayCertificate \
  OGD_SelectCertificate OGD_ConfirmSignature OGD_SelectItem OGD_SelectPKCS12 OGD_ReinsertCardShow \
  OGD_ReinsertCardSwitchText OGD_ReinsertCardClose OGD_MessageBox OGD_GetLog; do
  grep -qE "^  $step .* ok$" <<<"$summary" || { echo "FAIL: the summary has no successful step $step"; exit 1; }
done
grep -qE "^demo: all [0-9]+ steps shown and answered as expected$" <<<"$summary" ||
  { echo "FAIL: no final summary line"; exit 1; }

for shot in signerdlg-busy signerdlg-progress-0 signerdlg-progress-done question file-open file-save certificate \
  certificate-select signature-confirm signature-confirm-preview item-select pkcs12 reinsert-card-remove \
  reinsert-card-insert message; do
  [[ -s "$out/$shot.png" ]] || { echo "FAIL: no screenshot $shot.png"; exit 1; }
done
# What the demo printed for the chosen answers.
for line in "  answer: yes" "  chosen certificate: 1 " "  decision: sign, certificate 1" "  chosen item: 2 "; do
  grep -qF -- "$line" "$out.txt" || { echo "FAIL: missing output: $line"; exit 1; }
done
echo PASS
