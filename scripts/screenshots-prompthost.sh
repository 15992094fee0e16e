#!/usr/bin/env bash
# Saves a screenshot of each PromptHost window in Czech, Slovak and English, for a person to look at.
# Usage: scripts/screenshots-prompthost.sh [build dir] [output dir]
# Starts its own virtual display when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/screenshots/prompthost}")
host="$build/prompthost/PromptHost"
[[ -x "$host" ]] || { echo "no PromptHost in $build (build it first)" >&2; exit 1; }

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$out"
fi
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
mkdir -p "$out"
certificate=$(openssl x509 -in /etc/ssl/certs/NetLock_Arany_=Class_Gold=_Főtanúsítvány.pem -outform DER | base64 -w0)

# crop <file>: saves the screen cropped to the newest visible window of the host.
crop() {
  local window
  window=$(xdotool search --onlyvisible --classname PromptHost | tail -n1)
  import -window root -crop "$(xdotool getwindowgeometry "$window" |
    awk '/Position/ {split($2, p, ","); pos = "+" p[1] "+" p[2]} /Geometry/ {size = $2} END {print size pos}')" "$1"
}

# shot <name> <keys> <host arguments...>: shows the window, presses the keys (none when "-"), saves the
# screen cropped to the newest window of the host (a sheet, once it is open), and ends the host.
shot() {
  local name=$1 keys=$2
  shift 2
  "$host" "$@" </dev/null >/dev/null 2>&1 &
  local pid=$!
  timeout 20 xdotool search --sync --onlyvisible --classname PromptHost >/dev/null
  sleep 1
  if [[ $keys != - ]]; then
    xdotool key --delay 150 $keys
    sleep 1
  fi
  crop "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$out/$name.png"
}

# card <name> <command> <host arguments...>: the card window after one command on its standard input.
card() {
  local name=$1 command=$2
  shift 2
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  "$host" "$@" <"$fifo" >/dev/null 2>&1 &
  local pid=$!
  exec 3>"$fifo"
  timeout 20 xdotool search --sync --onlyvisible --classname PromptHost >/dev/null
  sleep 1
  printf '%s' "$command" >&3
  sleep 1
  crop "$out/$name.png"
  printf 'ReinsertCard close' >&3
  exec 3>&-
  wait "$pid" 2>/dev/null || true
  rm -f "$fifo"
  echo "$out/$name.png"
}

pem=/etc/ssl/certs
certs=$(python3 scripts/certificate-list.py "$pem/ISRG_Root_X1.pem" "$pem/DigiCert_Global_Root_CA.pem:warn" \
  "$pem/NetLock_Arany_=Class_Gold=_Főtanúsítvány.pem:force")
rtf=$(base64 -w0 tests/fixtures/rtf/wordprocessor-cp1250.rtf)
items=$(python3 -c 'import base64, plistlib, sys; print(base64.b64encode(plistlib.dumps(sys.argv[1:])).decode(), end="")' \
  "Hlavní účet 2900123456/2010" "Poplatkový účet – Žďár nad Sázavou" "Účet pro vratky 19-123457/0800")

for lang in 0 1 2; do
  suffix=$(case $lang in 0) echo cs ;; 1) echo sk ;; *) echo en ;; esac)
  case $lang in
    0) message="Podpis byl úspěšně vytvořen."; info="Podepsaný soubor najdete ve složce Dokumenty."
       question="Opravdu chcete smazat certifikát „Jan Novák“?"; title="Vyberte smlouvu k podpisu"
       preview=z; sheet=v; reader="Čtečka: ACS ACR39U / Karta: Jan Novák (0042)" ;;
    1) message="Podpis bol úspešne vytvorený."; info="Podpísaný súbor nájdete v priečinku Dokumenty."
       question="Naozaj chcete zmazať certifikát „Ľubomír Ďurčo“?"; title="Vyberte zmluvu na podpis"
       preview=z; sheet=v; reader="Čítačka: ACS ACR39U / Karta: Ľubomír Ďurčo (0042)" ;;
    *) message="The signature was created."; info="The signed file is in the Documents folder."
       question="Do you really want to delete the certificate \"Jan Novák\"?"; title="Choose the contract to sign"
       preview=p; sheet=s; reader="Reader: ACS ACR39U / Card: Jan Novák (0042)" ;;
  esac
  data=$(printf '%s\n' "Platební příkaz č. 17" "Příjemce: Žluťoučký kůň, s.r.o." "Účet: 2900123456/2010" \
    "Částka: 12 500,00 Kč" | base64 -w0)
  confirm=(-window SignatureConfirm -lang "$lang" -version 3.1.4 -data "$data" -hashAlg SHA-256
           -hashVal "3A:7F:00:12:9C:4B:E1:D2:77:08:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45")

  shot "message-note-$suffix" - -window MessageBox -message "$message" -info "$info" -icon 0
  shot "message-stop-$suffix" - -window MessageBox -message "$message" -icon 2
  shot "question-default-yes-$suffix" - -window YesNoDialog -lang "$lang" -message "$question" -info "$info" -button 0
  shot "question-default-no-$suffix" - -window YesNoDialog -lang "$lang" -message "$question" -button 1
  shot "file-open-$suffix" - -window FileOpen -lang "$lang" -message "$title" -fileFilter "PDF (pdf)|Text (txt,rtf)"
  shot "file-save-$suffix" - -window FileSave -lang "$lang" -message "$title" -fileFilter "PDF (pdf)" -filename "smlouva.pdf"
  shot "confirm-plain-$suffix" - "${confirm[@]}" -selectedCert 0 -certs "$certs"
  shot "confirm-with-preview-$suffix" - "${confirm[@]}" -selectedCert 0 -rtf "$rtf" -certs "$certs"
  shot "confirm-preview-shown-$suffix" "alt+$preview" "${confirm[@]}" -selectedCert 0 -rtf "$rtf" -certs "$certs"
  shot "confirm-renewal-warning-$suffix" - "${confirm[@]}" -selectedCert 1 -certs "$certs"
  shot "confirm-renewal-required-$suffix" - "${confirm[@]}" -selectedCert 2 -certs "$certs"
  shot "confirm-sheet-$suffix" "alt+$sheet" "${confirm[@]}" -selectedCert 0 -certs "$certs"
  shot "certificate-select-$suffix" - -window CertificateSelect -lang "$lang" -selectedCert 1 -certs "$certs"
  shot "item-select-$suffix" - -window SelectItem -lang "$lang" -selectedItem 1 -items "$items"
  shot "pkcs12-$suffix" - -window SelectPKCS12 -lang "$lang" -filename "/home/jan/Dokumenty/podpisový klíč.p12"
  card "card-remove-$suffix" "ReinsertCard remove" -window ReinsertCard -lang "$lang" -message "$reader"
  card "card-insert-$suffix" "ReinsertCard insert" -window ReinsertCard -lang "$lang" -message "$reader"
done
shot certificate - -window DisplayCert -cert "$certificate"
