# The Wine environment in which the Windows build's tests run: a prefix of the
# project's own, created once without any prompt, with Wine's null graphics
# driver so windows can be created without an X display, and the Japanese ANSI
# code page (932), the one of the host's systems. A second prefix, alike but
# for a screen of 144 DPI (a display scaled to 150 %) and a Japanese font
# linked to Tahoma as on Japanese systems, serves the layout test at that DPI.
# Sourced, not run.

korvel_wine_env() {
  local cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}
  export WINEPREFIX=${KORVEL_WINEPREFIX:-$cache/korvel/wine}
  export KORVEL_WINEPREFIX_144DPI=$WINEPREFIX-144dpi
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
  korvel_wine_make_prefix "$WINEPREFIX" &&
    WINEPREFIX=$KORVEL_WINEPREFIX_144DPI korvel_wine_make_prefix "$KORVEL_WINEPREFIX_144DPI" korvel_wine_144dpi
}

# The settings of the 144-DPI prefix.
korvel_wine_144dpi() {
  korvel_wine_ja wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f &&
    korvel_wine_ja wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f
}

# korvel_wine_make_prefix DIR [SETUP]: creates the prefix in DIR (the current
# WINEPREFIX) once, with the null graphics driver, then runs SETUP in it.
korvel_wine_make_prefix() {
  local dir=$1 setup=${2:-}
  [ -f "$dir/.korvel-ready" ] && return 0
  # A half-made prefix of ours is made again; any other folder is left alone.
  if [ -e "$dir" ] && [ ! -f "$dir/.korvel-creating" ]; then
    echo "$dir exists but was not made by these scripts; set KORVEL_WINEPREFIX" >&2
    return 1
  fi
  echo "==> creating the Wine prefix $dir"
  rm -rf "$dir"
  mkdir -p "$dir"
  touch "$dir/.korvel-creating"
  korvel_wine_ja wineboot -i </dev/null >/dev/null 2>&1 || return 1
  korvel_wine_ja wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1 ||
    return 1
  if [ -n "$setup" ]; then
    "$setup" </dev/null >/dev/null 2>&1 || return 1
  fi
  wineserver -w
  mv "$dir/.korvel-creating" "$dir/.korvel-ready"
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
  local prefix
  for prefix in "$WINEPREFIX" "$KORVEL_WINEPREFIX_144DPI"; do
    WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1 {KORVEL_WINE_LOCK}>&-
    WINEPREFIX=$prefix korvel_wine_ja wine wineboot </dev/null >/dev/null 2>&1 {KORVEL_WINE_LOCK}>&-
    # The desktop's process (explorer) ends a moment after its last window
    # and starts again with the next program that makes one, which it then
    # holds the pipes of: a window of its own for the whole run keeps it.
    WINEPREFIX=$prefix korvel_wine_ja wine notepad </dev/null >/dev/null 2>&1 {KORVEL_WINE_LOCK}>&- &
  done
}

# Stops what korvel_wine_start started; does nothing otherwise.
korvel_wine_stop() {
  [ -n "${KORVEL_WINE_LOCK:-}" ] || return 0
  wineserver -k </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$KORVEL_WINEPREFIX_144DPI wineserver -k </dev/null >/dev/null 2>&1 || true
  exec {KORVEL_WINE_LOCK}>&-
  unset KORVEL_WINE_LOCK
}
