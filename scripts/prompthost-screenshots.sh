#!/usr/bin/env bash
# Saves a screenshot of each PromptHost dialog in Czech and English, for a person to look at.
# Usage: scripts/prompthost-screenshots.sh [build dir] [output dir]
# Starts its own virtual display when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/screenshots/prompthost}")
host="$build/prompthost/PromptHost"
[[ -x "$host" ]] || { echo "no PromptHost in $build (build it first)" >&2; exit 1; }

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$out"
fi
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
mkdir -p "$out"
certificate=$(openssl x509 -in /etc/ssl/certs/NetLock_Arany_=Class_Gold=_Főtanúsítvány.pem -outform DER | base64 -w0)

# shot <name> <host arguments...>: shows the dialog, saves the screen cropped to the window, closes it.
shot() {
  local name=$1
  shift
  "$host" "$@" >/dev/null 2>&1 &
  local pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --classname PromptHost | head -n1)
  sleep 1
  import -window root -crop "$(xdotool getwindowgeometry "$window" |
    awk '/Position/ {split($2, p, ","); pos = "+" p[1] "+" p[2]} /Geometry/ {size = $2} END {print size pos}')" \
    "$out/$name.png"
  xdotool key Escape
  sleep 0.3
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$out/$name.png"
}

for lang in 0 2; do
  suffix=$([[ $lang == 0 ]] && echo cs || echo en)
  if [[ $lang == 0 ]]; then
    message="Podpis byl úspěšně vytvořen."; info="Podepsaný soubor najdete ve složce Dokumenty."
    question="Opravdu chcete smazat certifikát „Jan Novák“?"; title="Vyberte smlouvu k podpisu"
  else
    message="The signature was created."; info="The signed file is in the Documents folder."
    question="Do you really want to delete the certificate \"Jan Novák\"?"; title="Choose the contract to sign"
  fi
  shot "message-note-$suffix" -window MessageBox -message "$message" -info "$info" -icon 0
  shot "message-stop-$suffix" -window MessageBox -message "$message" -icon 2
  shot "question-default-yes-$suffix" -window YesNoDialog -lang "$lang" -message "$question" -info "$info" -button 0
  shot "question-default-no-$suffix" -window YesNoDialog -lang "$lang" -message "$question" -button 1
  shot "file-open-$suffix" -window FileOpen -lang "$lang" -message "$title" -fileFilter "PDF (pdf)|Text (txt,rtf)"
  shot "file-save-$suffix" -window FileSave -lang "$lang" -message "$title" -fileFilter "PDF (pdf)" -filename "smlouva.pdf"
done
shot certificate -window DisplayCert -cert "$certificate"
