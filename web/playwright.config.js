import { defineConfig } from '@playwright/test';

// Pages are tested in Debian's Chromium against the built page directory.
const PORT = Number(process.env.VELTRIX_E2E_PORT || 4173);

export default defineConfig({
  testDir: 'e2e',
  // Pages behind the sign-in gate need the real local service; they run with their own
  // configuration (e2e/accounts.config.js), which starts a service per test.
  testIgnore: [/accounts.*\.spec\.js$/, /signed-in.*\.spec\.js$/],
  timeout: 60_000,
  expect: { timeout: 15_000 },
  fullyParallel: false,
  workers: 1,
  // Software WebGL on a 2-core machine is slow enough that a page can miss a deadline once.
  retries: process.env.CI ? 1 : 0,
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${PORT}`,
    viewport: { width: 1280, height: 800 },
    // A controlling service worker would answer /api/ GETs itself, out of page.route's sight.
    serviceWorkers: 'block',
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-first-run',
        '--disable-quic',
      ],
    },
  },
  webServer: {
    command: `npx vite preview --host 127.0.0.1 --port ${PORT} --strictPort`,
    url: `http://127.0.0.1:${PORT}/index.html`,
    reuseExistingServer: false,
    timeout: 60_000,
  },
});
