# The Wine environment in which the Windows build's tests run: a prefix of the
# project's own, created once without any prompt, with Wine's null graphics
# driver so windows can be created without an X display, and the Japanese ANSI
# code page (932), the one of the host's systems. Sourced, not run.

korvel_wine_env() {
  local cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}
  export WINEPREFIX=${KORVEL_WINEPREFIX:-$cache/korvel/wine}
  KORVEL_LOCPATH=$WINEPREFIX.locale
  KORVEL_WINE_JA_VARS=(LOCPATH="$KORVEL_LOCPATH" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko installer dialogs, no menu entries on the host desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  unset DISPLAY WAYLAND_DISPLAY
}

# Runs a program with the Japanese locale, which gives Wine code page 932.
# The locale must exist in the C library too: without it Wine takes Unix file
# names for ASCII and cannot open a file with a Japanese name. It is compiled
# into a folder of its own, so the system's locales stay as they are.
korvel_wine_ja() {
  env "${KORVEL_WINE_JA_VARS[@]}" "$@"
}

korvel_wine_prepare() {
  korvel_wine_env
  if [ ! -f "$KORVEL_LOCPATH/ja_JP.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$KORVEL_LOCPATH"
    # Its status is not the test: it reports warnings of the locale's source.
    localedef -i ja_JP -f UTF-8 "$KORVEL_LOCPATH/ja_JP.UTF-8" >/dev/null 2>&1
    [ -f "$KORVEL_LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] || return 1
  fi
  [ -f "$WINEPREFIX/.korvel-ready" ] && return 0
  # A half-made prefix of ours is made again; any other folder is left alone.
  if [ -e "$WINEPREFIX" ] && [ ! -f "$WINEPREFIX/.korvel-creating" ]; then
    echo "$WINEPREFIX exists but was not made by these scripts; set KORVEL_WINEPREFIX" >&2
    return 1
  fi
  echo "==> creating the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  touch "$WINEPREFIX/.korvel-creating"
  korvel_wine_ja wineboot -i </dev/null >/dev/null 2>&1 || return 1
  korvel_wine_ja wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1 ||
    return 1
  wineserver -w
  mv "$WINEPREFIX/.korvel-creating" "$WINEPREFIX/.korvel-ready"
}

# Wine's server and services must not inherit ctest's output pipes, or ctest
# waits on them: start them detached before the tests, stop them after.
korvel_wine_start() {
  exec {KORVEL_WINE_LOCK}>"$WINEPREFIX.lock"
  # Runs that share the prefix take turns: one stopping the server would end
  # the other's programs.
  if ! flock -w 1800 "$KORVEL_WINE_LOCK"; then
    exec {KORVEL_WINE_LOCK}>&-
    unset KORVEL_WINE_LOCK
    return 1
  fi
  # Nor may they hold the lock, which would outlive the run with them.
  wineserver -p </dev/null >/dev/null 2>&1 {KORVEL_WINE_LOCK}>&-
  korvel_wine_ja wine wineboot </dev/null >/dev/null 2>&1 {KORVEL_WINE_LOCK}>&-
}

# Stops what korvel_wine_start started; does nothing otherwise.
korvel_wine_stop() {
  [ -n "${KORVEL_WINE_LOCK:-}" ] || return 0
  wineserver -k </dev/null >/dev/null 2>&1 || true
  exec {KORVEL_WINE_LOCK}>&-
  unset KORVEL_WINE_LOCK
}
