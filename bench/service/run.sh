#!/usr/bin/env bash
# Measures the local service with wrk on loopback: GET /api/auth/me, PUT /api/brain/state with a
# realistic serialised brain (~6 MB), and a static file of the same size from the same service.
# Usage: bench/service/run.sh [seconds per run, default 10]  (VELTRIX_SERVICE=path picks another binary)
set -euo pipefail
cd "$(dirname "$0")/../.."
SECS="${1:-10}"
BIN="${VELTRIX_SERVICE:-build/server/veltrix-service}"
if [ ! -x "$BIN" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build --target veltrix-service -j"$(nproc)"
fi

WORK="$(mktemp -d /tmp/veltrix-service-bench-XXXXXX)"
PID=""
cleanup() { [ -n "$PID" ] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT

mkdir -p "$WORK/pages"
node bench/service/gen-state.mjs "$WORK/state.json" 1000 >/dev/null
echo '<!doctype html><title>bench</title>' > "$WORK/pages/index.html"
cp "$WORK/state.json" "$WORK/pages/same-size.json"  # a static file of exactly the body's size
BYTES=$(stat -c %s "$WORK/state.json")

"$BIN" --host 127.0.0.1 --port 0 --data "$WORK/data" --pages "$WORK/pages" > "$WORK/out.log" 2> "$WORK/err.log" &
PID=$!
for _ in $(seq 100); do grep -q "listening on" "$WORK/out.log" 2>/dev/null && break; sleep 0.1; done
BASE=$(grep -o 'http://127.0.0.1:[0-9]*' "$WORK/out.log")
TOKEN=$(curl -s "$BASE/api/auth/register" -H 'Content-Type: application/json' \
  -d '{"email":"bench@example.com","password":"bench-pass"}' | sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p')
[ -n "$TOKEN" ] || { echo "registration failed"; cat "$WORK/err.log"; exit 1; }

run() {  # name, wrk arguments...
  local name="$1"; shift
  local out
  out=$(wrk --latency --timeout 60s -d "${SECS}s" "$@")
  local rps p50 p90 p99 errors
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p50=$(awk '$1=="50%" {print $2}' <<<"$out")
  p90=$(awk '$1=="90%" {print $2}' <<<"$out")
  p99=$(awk '$1=="99%" {print $2}' <<<"$out")
  errors=$(grep -E "Non-2xx|Socket errors" <<<"$out" | tr '\n' ' ' || true)
  printf '%-34s %10s %10s %10s %10s  %s\n' "$name" "$rps" "$p50" "$p90" "$p99" "$errors"
}

echo "service: $BASE   body and static file: $BYTES bytes   cores: $(nproc)   load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %10s %10s %10s %10s\n' "request" "req/s" "p50" "p90" "p99"
run "GET /api/auth/me (8 conn)" -t2 -c8 -H "Authorization: Bearer $TOKEN" "$BASE/api/auth/me"
export BODY_FILE="$WORK/state.json" TOKEN  # read by put-state.lua
run "PUT /api/brain/state (4 conn)" -t2 -c4 -s bench/service/put-state.lua "$BASE/api/brain/state"
run "GET static same size (4 conn)" -t2 -c4 "$BASE/same-size.json"

# The last save is whole.
curl -s "$BASE/api/brain/state" -H "Authorization: Bearer $TOKEN" -o "$WORK/back.json"
echo "stored state read back: $(stat -c %s "$WORK/back.json") bytes, revision $(grep -o '"revision":[0-9]*' "$WORK/back.json" | cut -d: -f2)"
