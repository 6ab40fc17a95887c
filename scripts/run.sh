#!/usr/bin/env bash
# Sets everything up and starts the desktop application. With no display, the app runs
# on a virtual one; once the main page has loaded, a screenshot of the window is written
# to out/veltrix-window.png, and the app keeps running until interrupted (Ctrl+C).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
app=build/host/veltrix-desktop

if [ -n "${DISPLAY:-}" ]; then
  exec "$app"
fi

mkdir -p out
shot="$PWD/out/veltrix-window.png"
log="$PWD/out/veltrix-run.log"
display_num=99
while [ -e "/tmp/.X11-unix/X$display_num" ] || [ -e "/tmp/.X$display_num-lock" ]; do display_num=$((display_num + 1)); done
Xvfb ":$display_num" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT INT TERM
export DISPLAY=":$display_num"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_num" ] && break; sleep 0.1; done

echo "[run] no display: running on virtual display $DISPLAY (log: $log)"
"$app" >"$log" 2>&1 &
app_pid=$!

# The host logs each finished page load; wait for the main page, then let it draw.
for _ in $(seq 120); do
  grep -q 'app.html' <(grep '\[Host\] 页面已加载' "$log" 2>/dev/null) && break
  kill -0 "$app_pid" 2>/dev/null || { echo "[run] the app exited early"; cat "$log"; exit 1; }
  sleep 0.5
done
sleep 20
import -window root "$shot"
echo "[run] screenshot of the window: $shot"
echo "[run] the app keeps running; press Ctrl+C to stop it"
wait "$app_pid"
