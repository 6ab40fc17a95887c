#!/usr/bin/env bash
# Installs what the build, the app and the tests need and is missing: Debian packages
# with apt-get, the pages' npm packages with npm ci from the committed lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
  # build
  cmake g++ make pkg-config libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev libgtest-dev
  libboost-dev libsqlite3-dev libsodium-dev
  # run: Mesa's DRI driver (WebKit aborts without it), a CJK font, a virtual display for headless machines
  libgl1-mesa-dri fonts-wqy-zenhei fonts-noto-color-emoji xvfb xauth imagemagick
  # tests and benchmarks
  chromium openbox xdotool wrk procps
  # node, only when the machine has none
)
command -v node >/dev/null 2>&1 || DEBIAN_PACKAGES+=(nodejs npm)

missing=()
for p in "${DEBIAN_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "[install] Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
stamp=web/node_modules/.veltrix-lock
if [ ! -f "$stamp" ] || ! cmp -s web/package-lock.json "$stamp"; then
  echo "[install] npm ci"
  (cd web && npm ci --no-audit --no-fund)
  cp web/package-lock.json "$stamp"
fi
