#!/usr/bin/env bash
# Runs the C example against the fake host, which answers each window as PromptHost would, and checks
# that every dialog's outputs reach the example.
# Usage: run_c_example.sh <ogd_example> <fake host>
set -euo pipefail
example=$1
fake_host=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FAKE_HOST_DIR=$work/host
mkdir "$FAKE_HOST_DIR"

b64() { printf '%s' "$1" | base64 -w0; }
host_log=$(b64 "fake host answered")
answer() { printf '%s -log %s' "$2" "$host_log" >"$FAKE_HOST_DIR/answer.$1"; }
answer YesNoDialog "YesNoDialog yes"
answer FileOpen "FileOpen '$(b64 '/home/jan/Smlouva č. 42.pdf')'"
answer FileSave "FileSave '$(b64 /home/jan/contract-signed.pdf)'"
answer CertificateSelect "CertificateSelect -selectedCert 1"
answer SignatureConfirm "SignatureConfirm -result 1 -selectedCert 0"
answer SelectItem "SelectItem -selectedItem 2"
answer SelectPKCS12 "SelectPKCS12 $(b64 /home/jan/keys/jan.p12) $(b64 'tajné heslo')"
answer MessageBox "MessageBox"
# The card window writes no answer; it reads its commands until it is closed.
printf stdin >"$FAKE_HOST_DIR/mode.ReinsertCard"

openssl x509 -in /etc/ssl/certs/ISRG_Root_X1.pem -outform DER -out "$work/cert.der"

status=0
"$example" "$fake_host" --lang sk --cert "$work/cert.der" >"$work/out" 2>&1 || status=$?
cat "$work/out"
[[ $status -eq 0 ]] || { echo "FAIL: the example ended with status $status"; exit 1; }

expect() {
  grep -qxF -- "$1" "$work/out" || { echo "FAIL: missing line: $1"; exit 1; }
}
expect "OGD_YesNoDialog: status 0 (success)"
expect "  answer: yes"
expect "  path: /home/jan/Smlouva č. 42.pdf"
expect "  path: /home/jan/contract-signed.pdf"
expect "  chosen certificate: 1 (Jan Novák (old card))"
expect "  decision: sign, certificate 0"
expect "  chosen item: 2 (Fee account 3003/0800)"
expect "  path: /home/jan/keys/jan.p12, password typed"
expect "OGD_ReinsertCardClose: status 0 (success)"
expect "OGD_MessageBox: status 0 (success)"
# The host's log reaches the library's log; the password never reaches the output.
grep -qF "fake host answered" "$work/out" || { echo "FAIL: the host's log is not in the library's log"; exit 1; }
if grep -qF "tajné heslo" "$work/out"; then echo "FAIL: the password was printed"; exit 1; fi
# The card commands reached the host.
[[ $(cat "$FAKE_HOST_DIR/stdin") == "ReinsertCard insertReinsertCard close" ]] ||
  { echo "FAIL: card commands: $(cat "$FAKE_HOST_DIR/stdin")"; exit 1; }
echo "PASS"
