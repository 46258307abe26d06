#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb through xvfb-run), as every test,
# benchmark and screenshot run does, so that they all get the same display:
#   scripts/test-display.sh [--screen WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENT...]
# The screen is 1280x1024x24 unless given. -noreset: by default the X server resets each time its
# last client leaves, and a program that connects during that reset fails to start ("Unable to
# initialize GTK+"); the suites start and end one program after another. -a takes the first free
# display number; two displays started at the same moment can still pick the same one, so tests
# that start one never run beside each other (CTest's RESOURCE_LOCK own_xvfb).
# GSETTINGS_BACKEND=memory: the toolkit's own settings (the file chooser stores its view on close)
# stay in the process, so a run never writes the desktop settings of whoever runs it and needs no
# settings service.
set -euo pipefail
screen=1280x1024x24
if [[ ${1:-} == --screen ]]; then
  screen=${2:?--screen needs WIDTHxHEIGHTxDEPTH}
  shift 2
fi
[[ $# -gt 0 ]] || { echo "usage: $0 [--screen WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENT...]" >&2; exit 2; }
GSETTINGS_BACKEND=memory exec xvfb-run -a -s "-screen 0 $screen -noreset" "$@"
