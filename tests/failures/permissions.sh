#!/usr/bin/env bash
# Headless runs in folders and on files the tool may not write: the host must
# find either no exchange file or its own, never a partial answer, and no file
# of the user's may be lost. Usage: permissions.sh PATH-TO-KORVEL
set -u
exe=$1
root=$(mktemp -d)
trap 'chmod -R u+w "$root"; rm -rf "$root"' EXIT
fail=0

# Root ignores file permissions: run the tool as an ordinary user instead.
as_user=()
if [ "$(id -u)" = 0 ]; then
  if ! command -v setpriv >/dev/null; then echo "setpriv missing: skipped"; exit 77; fi
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$root"
fi

exchange=$'lg1\r\nly2\r\nhp2 0 0\r\nhp3 10 0\r\n0 0 10 0\r\n'

# Lays out a folder with the tool, an exchange file and settings.
make_folder() {
  local d="$root/$1"
  mkdir -p "$d"
  cp "$exe" "$d/korvel"
  printf '%s' "$exchange" > "$d/JWC_TEMP.TXT"
  printf '\xEF\xBB\xBF50\r\n50\r\n1\r\n' > "$d/korvel.dat"
  chmod 644 "$d/JWC_TEMP.TXT" "$d/korvel.dat"
  chmod 755 "$d"
  [ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$d"
  echo "$d"
}

# What the run says on standard error (its message) lands in its folder's
# .stderr file beside the folder.
run() {
  (cd "$root" && timeout 30 "${as_user[@]}" "$1/korvel" 1 2>"$1.stderr")
  local rc=$?
  if [ $rc -ne 0 ]; then echo "FAIL: $2: exit $rc"; fail=1; fi
}

not_written='作図結果を JWC_TEMP.TXT に書き込めなかったため、作図しませんでした。
korvel.exe のフォルダに書き込めるか、ディスクに空きがあるかを確かめてください。'
says() {  # says FOLDER [MESSAGE]: the run's standard error is the message alone, or empty
  if [ -z "${2:-}" ]; then [ ! -s "$1.stderr" ]; else cmp -s <(printf '%s\n' "$2") "$1.stderr"; fi
}

check() {  # check CONDITION-COMMAND MESSAGE
  if ! eval "$1"; then echo "FAIL: $2"; fail=1; else echo "ok: $2"; fi
}

# The exchange file cannot be written: it is deleted, never left half-written.
d=$(make_folder ro-file)
chmod 444 "$d/JWC_TEMP.TXT"
run "$d" "read-only exchange file"
check "[ ! -e '$d/JWC_TEMP.TXT' ]" "an exchange file that cannot be written is deleted"
check "[ -e '$d/korvel.pre' ]" "the reference line is still remembered"
check "says '$d' \"\$not_written\"" "the user is told that nothing was drawn"

# A read-only folder with a writable exchange file: the answer is written in
# place; the previous-run file cannot be made and nothing else changes.
d=$(make_folder ro-folder)
chmod 666 "$d/JWC_TEMP.TXT"
chmod 555 "$d"
run "$d" "read-only folder"
check "head -c 5 '$d/JWC_TEMP.TXT' | grep -q '^lg1'" "the answer replaces the exchange file"
check "[ ! -e '$d/korvel.pre' ] && [ ! -e '$d/korvel.pre.new' ]" "no previous-run file and no stray file"
check "cmp -s <(printf '\xEF\xBB\xBF50\r\n50\r\n1\r\n') '$d/korvel.dat'" "the settings file is kept"
check "says '$d'" "the answer was written: no message"

# Neither writable nor deletable: the host finds its own file, unchanged.
d=$(make_folder ro-both)
chmod 444 "$d/JWC_TEMP.TXT"
chmod 555 "$d"
run "$d" "read-only folder and exchange file"
check "cmp -s <(printf '%s' \"\$exchange\") '$d/JWC_TEMP.TXT'" "the host's file stays as it was"
check "says '$d' \"\$not_written\"" "the user is told that nothing was drawn"

# A previous-run file that cannot be replaced keeps the old reference line.
d=$(make_folder ro-pre)
printf '\xEF\xBB\xBF1\r\n2\r\n3\r\n4\r\n' > "$d/korvel.pre"
[ ${#as_user[@]} -gt 0 ] && chown 65534:65534 "$d/korvel.pre"
chmod 666 "$d/JWC_TEMP.TXT" "$d/korvel.pre"
chmod 555 "$d"
run "$d" "previous-run file in a read-only folder"
check "cmp -s <(printf '\xEF\xBB\xBF1\r\n2\r\n3\r\n4\r\n') '$d/korvel.pre'" "the old previous-run file is kept whole"

exit $fail
