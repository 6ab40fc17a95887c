#!/usr/bin/env bash
# Builds the pages (web/dist) and the native programs (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
(cd web && npx vite build --logLevel warn)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
