# What the scripts that take pictures of the dialogs share: a Wine prefix
# that draws as a Japanese Windows does. Sourced, not run.

# The prefix at 96 DPI (KORVEL_SHOT_PREFIX, made when missing); the one at
# 144 DPI is beside it, with "-144dpi" added. They must have a graphics
# driver, so they are not the prefixes of the tests.
shot_prefix=${KORVEL_SHOT_PREFIX:-/tmp/korvel-wine-shot}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

# korvel_shot_prefix DIR DPI: makes DIR the current Wine prefix, created when
# missing, with a screen of DPI dots per inch, Tahoma linked to a Japanese
# font as Windows does (Tahoma has no Japanese characters), and a title bar
# Wine draws itself (there is no window manager), its symbols from Marlett,
# which a new prefix does not always find.
korvel_shot_prefix() {
  export WINEPREFIX=$1
  local dpi=$2 dir
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
  fi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  wineserver -w
  for dir in /usr/share/wine/fonts /usr/lib/wine/fonts /opt/wine*/share/wine/fonts; do
    if [[ -f $dir/marlett.ttf ]]; then
      cp -n "$dir/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
      break
    fi
  done
}
