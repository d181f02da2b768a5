#!/usr/bin/env bash
# Shows one run of the tool the way the host makes it: builds the native
# release, lays the executable alone into an empty folder with the example
# exchange file (and settings file), starts it with "1", and prints the answer
# it wrote over the exchange file.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh

korvel_need_packages cmake ninja-build g++ googletest libgtest-dev
cmake --preset release >/dev/null
cmake --build --preset release --target korvel

run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
cp build/release/korvel examples/JWC_TEMP.TXT "$run_dir/"
[ -f examples/korvel.dat ] && cp examples/korvel.dat "$run_dir/"

echo
echo "==> korvel 1   (in $run_dir)"
(cd / && "$run_dir/korvel" 1)

answer="$run_dir/JWC_TEMP.TXT"
if [ "$(head -c 3 "$answer" | od -An -tx1 | tr -d ' \n')" = efbbbf ]; then
  echo "==> answer in JWC_TEMP.TXT: UTF-8 with a byte-order mark, CR LF"
  tail -c +4 "$answer" | tr -d '\r'
else
  # No byte-order mark: the ANSI code page, for which the native build
  # stands in with CP932.
  echo "==> answer in JWC_TEMP.TXT: ANSI code page (CP932), CR LF"
  iconv -f CP932 -t UTF-8 "$answer" | tr -d '\r'
fi
