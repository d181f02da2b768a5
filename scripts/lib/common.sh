# Shared by the scripts in scripts/: package installation and timed steps.
# Sourced, not run.

# Installs the Debian packages that are missing. As root this calls apt-get
# directly; otherwise through sudo when it needs no password.
korvel_need_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo=(sudo -n)
    else
      echo "Missing packages: ${missing[*]}" >&2
      echo "Install them as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "==> installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq </dev/null &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" </dev/null >/dev/null
}

KORVEL_STEPS=()
KORVEL_FAILED=0

# korvel_step NAME COMMAND...: runs the command, notes its time and outcome
# for korvel_summary, and returns its status.
korvel_step() {
  local name=$1 start=$SECONDS status=0
  shift
  echo
  echo "==> $name"
  "$@" || status=$?
  local outcome=ok
  if [ $status -ne 0 ]; then
    outcome="FAILED ($status)"
    KORVEL_FAILED=1
  fi
  KORVEL_STEPS+=("$(printf '%-26s %5ds  %s' "$name" $((SECONDS - start)) "$outcome")")
  return $status
}

# korvel_note TEXT: a line for the summary, below the steps.
KORVEL_NOTES=()
korvel_note() {
  KORVEL_NOTES+=("$1")
}

korvel_skip() {
  KORVEL_STEPS+=("$(printf '%-26s %6s  %s' "$1" - "skipped: $2")")
}

korvel_summary() {
  echo
  echo "==> summary"
  printf '%s\n' "${KORVEL_STEPS[@]}"
  printf '%-26s %5ds\n' total "$SECONDS"
  [ ${#KORVEL_NOTES[@]} -eq 0 ] || printf 'note: %s\n' "${KORVEL_NOTES[@]}"
}
