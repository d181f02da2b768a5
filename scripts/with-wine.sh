#!/usr/bin/env bash
# Runs one command in the Windows build's Wine environment, for example
#   scripts/with-wine.sh ctest --preset windows
#   scripts/with-wine.sh wine build/windows/korvel.exe 1
# The prefix lives in ~/.cache/korvel/wine (KORVEL_WINEPREFIX overrides it).
set -uo pipefail
. "$(dirname "$0")/lib/wine.sh"
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi
korvel_wine_prepare || { echo "could not create the Wine prefix" >&2; exit 1; }
korvel_wine_start || { echo "could not start Wine's services" >&2; exit 1; }
trap korvel_wine_stop EXIT
korvel_wine_ja "$@"
