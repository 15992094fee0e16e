#!/bin/sh
# Waits until a PromptHost window is visible, then acts on it in order:
#   key:<keys>  presses keys (xdotool names, e.g. "Return", "Tab Return")
#   type:<text> types the text
#   path:<path> types an absolute path into the file chooser's location or name field. The field completes
#               a name inline while the cursor is at its end, which would mix with what is typed, so the
#               path is typed in front of a "/" and that "/" is removed afterwards.
#   window:<t>  waits until a window titled <t> is visible, as a question the window opens
#   gone:<t>    waits until no window titled <t> is visible
#   sleep:<s>   waits
# Ends with 1 when no window appeared within a minute (a window with a document of megabytes takes a while
# on a loaded machine).
timeout 60 xdotool search --sync --onlyvisible --classname PromptHost >/dev/null || exit 1
# The window asks for the keyboard focus just after it is mapped.
sleep 0.8
for action in "$@"; do
  case "$action" in
    key:*) xdotool key --delay 80 ${action#key:} ;;
    type:*) xdotool type --delay 40 -- "${action#type:}" ;;
    path:*)
      xdotool type -- "/"
      sleep 0.5
      xdotool key Home
      xdotool type --delay 40 -- "${action#path:}"
      xdotool key End BackSpace
      sleep 0.5 ;;
    window:*)
      timeout 60 xdotool search --sync --onlyvisible --name "^${action#window:}\$" >/dev/null || exit 1
      sleep 0.8 ;;
    gone:*)
      for _ in $(seq 600); do
        xdotool search --onlyvisible --name "^${action#gone:}\$" >/dev/null || break
        sleep 0.1
      done
      sleep 0.5 ;;
    sleep:*) sleep "${action#sleep:}" ;;
  esac
done
