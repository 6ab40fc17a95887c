#!/usr/bin/env bash
# Sets everything up and runs every test: C++ (CTest: host under Xvfb, service),
# page modules (Vitest), pages in Debian's Chromium (Playwright).
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1
scripts/build.sh || exit 1

failed=()
echo "== C++ tests (CTest)"
(cd build && ctest --output-on-failure --timeout 600) || failed+=(ctest)
echo "== page-module tests (Vitest)"
(cd web && npx vitest run) || failed+=(vitest)
echo "== page tests in Chromium (Playwright)"
(cd web && npx playwright test) || failed+=(playwright)
echo "== signed-in pages in Chromium against the local service (Playwright)"
(cd web && npx playwright test -c e2e/accounts.config.js) || failed+=(playwright-signed-in)

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all test suites passed"
