// The main page in a Chromium without WebGL: the notice replaces the 3D view.
import { test, expect } from '@playwright/test';
import { asDesktop, collectConsole } from './helpers.js';

const SHOTS = process.env.VELTRIX_SHOTS || '/tmp';

test.use({
  launchOptions: {
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-webgl', '--disable-3d-apis', '--disable-background-networking', '--no-first-run'],
  },
});

test.describe('without WebGL', () => {
  test('the page shows the WebGL notice instead of the 3D view and starts nothing', async ({ page }) => {
    await asDesktop(page);
    const lines = collectConsole(page);
    await page.goto('/app.html');
    const notice = page.locator('#brain-container .webgl-notice');
    await expect(notice).toBeVisible();
    await expect(notice.locator('h2')).toHaveText('浏览器不支持 WebGL');
    await expect(notice.locator('p')).toHaveText([
      '您的浏览器或设备不支持 WebGL 硬件加速，无法渲染 3D 大脑模型。',
      '请尝试使用最新版 Chrome、Edge 或 Firefox 浏览器。',
    ]);
    await page.waitForTimeout(1500);
    expect(await page.evaluate(() => ({ brain: '__brain' in window, canvas: !!document.querySelector('canvas') }))).toEqual({
      brain: false,
      canvas: false,
    });
    expect(lines.some((l) => l.includes('[LazyInit]'))).toBe(false);
    // The tools of the missing 3D view are not offered.
    for (const id of ['search-bar', 'scene-tools', 'toolbar', 'life-row', 'controls']) await expect(page.locator(`#${id}`)).toBeHidden();
    await page.screenshot({ path: `${SHOTS}/shell-no-webgl.png` });
  });
});
