import { test } from '@playwright/test';
import { asDesktop, collectConsole } from './helpers.js';
test('debug', async ({ page }) => {
  await asDesktop(page);
  await page.addInitScript(() => { window.__bootTestHooks = {}; });
  const lines = collectConsole(page);
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto('/app.html');
  await page.waitForTimeout(8000);
  console.log(lines.join('\n'));
  console.log(await page.evaluate(() => JSON.stringify({ eeg: !!window.__eegSimulator, stage: window.__bootTestHooks?.state?.stage })));
});
