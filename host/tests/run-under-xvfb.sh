#!/bin/sh
# Runs a window test program on a virtual display with openbox as window manager, with TMPDIR and the
# XDG folders in a fresh temporary folder, so no run sees another's stored pages data.
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-host-test-XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tmp" "$root/data" "$root/cache" "$root/config" "$root/runtime"
chmod 700 "$root/runtime"
export TMPDIR="$root/tmp" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" \
  XDG_CONFIG_HOME="$root/config" XDG_RUNTIME_DIR="$root/runtime" NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" sh -c '
  openbox --startup "touch $TMPDIR/wm-ready" >/dev/null 2>&1 & wm=$!
  for i in $(seq 100); do [ -e "$TMPDIR/wm-ready" ] && break; sleep 0.1; done
  "$@"; status=$?
  kill $wm 2>/dev/null || true
  exit $status' sh "$@"
