#!/usr/bin/env bash
# Takes a picture of the whole X screen once what it shows has settled: a
# shot every second, until two in a row agree (and the screen is no longer
# black alone), instead of a fixed wait that is too short on a busy machine
# and needlessly long on an idle one. Run inside the X session.
#
#   settled-shot.sh OUT.png [SECONDS] [READY_FILE READY_TEXT]
#
# SECONDS (default 60) is how long it waits before it gives up, saying so;
# with READY_FILE, the shots begin only once that file holds READY_TEXT.
set -uo pipefail
out=$1
limit=${2:-60}
ready_file=${3:-}
ready_text=${4:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

start=$SECONDS
have_previous=false
while ((SECONDS - start < limit)); do
  sleep 1
  if [[ -n $ready_file ]] && ! grep -q "$ready_text" "$ready_file" 2>/dev/null; then
    continue
  fi
  # PPM: the pixels alone, with no time stamp to tell two equal shots apart.
  import -window root "$dir/now.ppm" 2>/dev/null || continue
  if [[ $(convert "$dir/now.ppm" -format '%[fx:maxima]' info: 2>/dev/null) == 0 ]]; then
    continue  # nothing is shown yet
  fi
  if $have_previous && cmp -s "$dir/now.ppm" "$dir/previous.ppm"; then
    convert "$dir/now.ppm" "$out"
    exit 0
  fi
  mv "$dir/now.ppm" "$dir/previous.ppm"
  have_previous=true
done
echo "settled-shot: the screen did not settle within $limit s" >&2
exit 1
