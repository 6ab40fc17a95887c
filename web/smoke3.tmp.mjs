import { chromium } from '@playwright/test';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox','--use-angle=swiftshader','--enable-unsafe-swiftshader','--disable-background-networking','--no-first-run'] });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
const t0 = Date.now();
page.on('console', (m) => console.log(((Date.now()-t0)/1000).toFixed(1), m.type(), m.text().slice(0, 300)));
page.on('pageerror', (e) => console.log('pageerror', e.message));
await page.addInitScript(() => { window.__DESKTOP_HOST__ = {}; });
await page.addInitScript(() => {
        window.__bootTestHooks = {
          onFacade: (brain) => brain.on('ready', () => { throw new Error('监听器故障'); }),
          lazyEntries: [
            { name: '测试故障模块', start: () => { throw new Error('故意的启动失败'); } },
            { name: '测试后续模块', start: () => { window.__laterEntryStarted = true; } },
          ],
        };
});
await page.goto('http://127.0.0.1:4188/app.html', { waitUntil: 'domcontentloaded', timeout: 120000 });
await page.waitForTimeout(60000);
console.log(await page.evaluate(() => [typeof window.__brain, window.__laterEntryStarted]));
await browser.close();
