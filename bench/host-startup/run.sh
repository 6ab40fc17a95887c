#!/usr/bin/env bash
# Start-up benchmark: the desktop host serving its compiled-in pages against MiniBrowser (Debian's WebKitGTK
# test browser) loading the same built pages from a local HTTP server. Prints figures, never fails on them.
#   bench/host-startup/run.sh [runs]      (build first: scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
host=build/host/veltrix-desktop
mini=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser
[ -x "$host" ] || { echo "no $host: run scripts/build.sh first"; exit 1; }
[ -x "$mini" ] || { echo "no MiniBrowser at $mini (package libwebkit2gtk-4.1-0)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Cost of expanding the whole table, with the same library the host links.
g++ -std=c++20 -O2 -Ihost/src bench/host-startup/expand_table.cpp build/host/libveltrix_host.a \
  $(pkg-config --cflags --libs libbrotlidec) -o "$work/expand_table"
"$work/expand_table"

size=$(stat -c %s "$host")
strip -o "$work/stripped" "$host"
printf 'executable: %s, %.1f MiB (%.1f MiB stripped); web/dist: %.1f MiB in %d files\n' "$host" \
  "$(echo "$size / 1048576" | bc -l)" "$(echo "$(stat -c %s "$work/stripped") / 1048576" | bc -l)" \
  "$(echo "$(du -sb web/dist | cut -f1) / 1048576" | bc -l)" "$(find web/dist -type f | wc -l)"
echo

cmd=(python3 bench/host-startup/measure.py --host "$host" --minibrowser "$mini" --pages web/dist --runs "$runs")
if [ -n "${DISPLAY:-}" ]; then
  "${cmd[@]}"
else
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "${cmd[@]}"
fi
