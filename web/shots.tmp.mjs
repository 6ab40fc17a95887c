import { chromium } from '@playwright/test';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox','--use-angle=swiftshader','--enable-unsafe-swiftshader','--disable-background-networking','--no-first-run'] });
for (const [w, h] of [[1280, 800], [900, 600]]) {
  const page = await browser.newPage({ viewport: { width: w, height: h } });
  await page.addInitScript(() => { window.__DESKTOP_HOST__ = {}; window.__bootTestHooks = {}; });
  await page.goto('http://127.0.0.1:4188/app.html', { waitUntil: 'domcontentloaded', timeout: 120000 });
  await page.waitForFunction(() => document.getElementById('quality-tier') && document.getElementById('auth-modal-overlay'), null, { timeout: 240000, polling: 500 });
  await page.evaluate(() => { window.__brain.config.performance.degradeThreshold = Infinity; });
  await page.waitForTimeout(5000);
  await page.evaluate(() => window.__bootTestHooks.renderLoop.stop());
  await page.screenshot({ path: `/tmp/shell/gate-${w}.png`, timeout: 120000 });
  await page.locator('#auth-modal-overlay .auth-close').click();
  await page.evaluate(() => window.__bootTestHooks.renderLoop.start());
  await page.evaluate(() => { window.__brain.config.flyTo.duration = 0.001; window.__brain.flyTo('temporal'); });
  await page.waitForTimeout(8000);
  await page.evaluate(() => window.__bootTestHooks.renderLoop.stop());
  await page.screenshot({ path: `/tmp/shell/main-${w}.png`, timeout: 120000 });
  await page.close();
}
await browser.close();
