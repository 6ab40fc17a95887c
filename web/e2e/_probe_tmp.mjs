import { chromium } from '@playwright/test';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
page.on('console', (m) => console.log('console:', m.type(), m.text().slice(0, 200)));
page.on('pageerror', (e) => console.log('pageerror:', e.message));
await page.addInitScript(() => { window.__DESKTOP_HOST__ = {}; window.__bootTestHooks = {}; });
const t0 = Date.now();
await page.goto('http://127.0.0.1:4517/app.html');
for (let i = 0; i < 20; i++) {
  const t = Date.now();
  const s = await page.evaluate(() => ({ stage: window.__bootTestHooks?.state?.stage, brain: !!window.__brain, mesh: !!window.__brain?.neurons?.mesh, fps: document.getElementById('stat-fps')?.textContent }));
  console.log((Date.now() - t0) / 1000, 'eval ms', Date.now() - t, JSON.stringify(s));
  await page.waitForTimeout(1000);
}
await page.screenshot({ path: '/tmp/brain/probe.png' });
await browser.close();
