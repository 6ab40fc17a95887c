import { test } from '@playwright/test';
import { asDesktop, collectConsole } from './helpers.js';
test.setTimeout(300_000);
test('debug', async ({ page }) => {
  await asDesktop(page);
  await page.addInitScript(() => { window.__bootTestHooks = {}; });
  const lines = collectConsole(page);
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto('/app.html', { timeout: 180_000 });
  await page.waitForFunction(() => window.__eegSimulator, null, { timeout: 120_000 });
  await page.evaluate(() => window.__eegSimulator.toggleEEGPanel());
  const t0 = Date.now();
  await page.waitForTimeout(5000);
  console.log(await page.evaluate(() => JSON.stringify({
    traces: window.__eegSimulator.getSimulatedTraces()[0].data.slice(-5),
    state: window.__eegSimulator.getEEGSimulatorState(),
    hidden: document.hidden,
    cls: document.getElementById('eeg-panel').className,
    pct: [...document.querySelectorAll('.eeg-pct')].map((e) => e.textContent),
  })));
  console.log(lines.filter((l) => !l.includes('[HMR]')).slice(-30).join('\n'));
});
