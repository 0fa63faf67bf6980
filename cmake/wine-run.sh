#!/bin/sh
# Runs one Windows program under wine64 for the tests:
#   wine-run.sh WINE64 PREFIX PROGRAM.exe [ARGUMENTS...]
# The wine prefix is the build folder's own and is made once, under a lock, by
# whichever test comes first; nothing waits on a display; each run is bounded.
set -eu
wine64=$1 prefix=$2
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  flock "$prefix.lock" sh -c '
    [ -f "$WINEPREFIX/system.reg" ] && exit 0
    timeout -k 10 300 "$1" wineboot --init >/dev/null 2>&1
    timeout -k 10 60 "$(dirname "$1")/wineserver" --wait' sh "$wine64"
fi
exec timeout -k 10 "${VELTARON_WINE_TIMEOUT:-300}" "$wine64" "$@"
