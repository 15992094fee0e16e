#!/bin/sh
# Waits until a PromptHost window is visible, then acts on it in order:
#   key:<keys>  presses keys (xdotool names, e.g. "Return", "Tab Return")
#   keydown:<key>, keyup:<key>  presses or releases one key
#   type:<text> types the text
#   path:<path> puts an absolute path into the file chooser's location or name field. The field completes
#               a name inline while the cursor is at its end, which would mix with the path, so the path
#               is pasted in front of a "/" and that "/" is removed afterwards; each step waits until the
#               host has handled the last.
#   window:<t>  waits until a window of the host titled <t> is visible, as a question the window opens
#   gone:<t>    waits until no window of the host titled <t> is visible and the host has handled that
#   sleep:<s>   waits
#   alive       ends with 3 unless the window is still there
# The actions begin once the window's accepting button may answer: the window holds it back for half a
# second after it got the keyboard, which it gets as it is mapped; so once the host has handled what the map
# brought (it sleeps, waiting for events), 0.8 s more. With "at-map" as the first action they begin as
# soon as the window is seen.
# Ends with 1 when no window appeared within a minute (a window with a document of megabytes takes a while
# on a loaded machine); with 4 when a path could not be handed over.
# Searched again and again rather than with --sync: a window of another program destroyed while the search
# walks the window tree ends xdotool with an X error, and the search with it.
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --classname PromptHost 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || exit 1
pid=$(xdotool getwindowpid "$window" 2>/dev/null)

# Waits until the host has handled what it was sent: its main thread sleeps, waiting for events, three
# samples running (a thread that is due to run but waits for a processor does not count). Bounded by about
# a minute of samples, for a host that never rests.
idle() {
  asleep=0
  tries=0
  while [ -n "$pid" ] && [ "$asleep" -lt 3 ] && [ "$tries" -lt 3000 ]; do
    state=$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) || return 0  # the host has ended
    if [ "$state" = S ]; then asleep=$((asleep + 1)); else asleep=0; fi
    tries=$((tries + 1))
    sleep 0.02
  done
}

# Whether a visible window of the host has the title $1. Titles are compared as the window's UTF-8 name
# (getwindowname): "search --name" matches only the legacy name, which the toolkit leaves unset for a title
# the C locale cannot spell, such as "Uložit zprávu".
titled() {
  for w in $(xdotool search --onlyvisible --classname PromptHost 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}

if [ "${1:-}" = "at-map" ]; then
  shift
else
  idle
  sleep 0.8
fi
for action in "$@"; do
  case "$action" in
    key:*) xdotool key --delay 80 ${action#key:} ;;
    keydown:*) xdotool keydown "${action#keydown:}" ;;
    keyup:*) xdotool keyup "${action#keyup:}" ;;
    type:*) xdotool type --delay 40 -- "${action#type:}" ;;
    path:*)
      # Pasted, not typed: a completion the field finds while a path is typed can come between two of
      # its characters on a loaded machine. Ctrl+L gives the field the keyboard whatever holds it now (the
      # list of a folder still being read would take typing as a search); what it holds is typed over.
      said=$(mktemp)
      /usr/bin/python3 "$(dirname "$0")/hold_clipboard.py" "${action#path:}" >"$said" 2>/dev/null &
      holder=$!
      said_() { for _ in $(seq 600); do grep -q "$1" "$said" && return 0; sleep 0.1; done; return 1; }
      said_ ready || exit 4
      xdotool key ctrl+l ctrl+a
      xdotool type -- "/"
      idle
      xdotool key Home ctrl+v
      said_ served || exit 4
      idle
      xdotool key End BackSpace
      idle
      kill "$holder"
      wait "$holder" 2>/dev/null
      rm -f "$said" ;;
    window:*)
      for _ in $(seq 600); do titled "${action#window:}" && break; sleep 0.1; done
      titled "${action#window:}" || exit 1
      idle
      sleep 0.8 ;;
    gone:*)
      for _ in $(seq 600); do titled "${action#gone:}" || break; sleep 0.1; done
      idle ;;
    sleep:*) sleep "${action#sleep:}" ;;
    alive) xdotool search --onlyvisible --classname PromptHost >/dev/null || exit 3 ;;
  esac
done
