// The error centre in a real browser: notices, the panel, uncaught errors, overlays.
import { test, expect } from '@playwright/test';
import { openHarness } from './plumbing-harness.js';

test.use({ serviceWorkers: 'block' });

const toasts = (page) => page.locator('#error-toast-container > div');

test.beforeEach(async ({ page }) => {
  await openHarness(page);
});

test('shows notices of each kind at the top right, outside text as text, each for its time', async ({ page }) => {
  const start = new Date('2025-06-01T08:00:00');
  await page.clock.install({ time: start });
  await page.reload();
  await page.waitForSelector('body[data-ready="1"]', { state: 'attached' });
  await page.clock.pauseAt(new Date(start.getTime() + 600_000));
  await page.evaluate(() => {
    const { showToast } = window.__errorCenter;
    showToast('大脑状态已保存');
    showToast('网络连接中断', 'warn', 8000);
    showToast('<img src=x onerror="window.__pwned = 1">加载失败', 'error');
  });
  await expect(toasts(page)).toHaveText([
    'ℹ️ 大脑状态已保存',
    '⚠️ 网络连接中断',
    '❌ <img src=x onerror="window.__pwned = 1">加载失败',
  ]);
  const box = await page.locator('#error-toast-container').boundingBox();
  expect(Math.round(1280 - (box.x + box.width))).toBe(16);
  expect(Math.round(box.y)).toBe(52);
  expect(await page.evaluate(() => window.__pwned)).toBeUndefined();
  await page.screenshot({ path: '/tmp/plumbing-toasts.png' });
  // The page's clock is the test's: the info and error notices go after 5 s (+0.3 s fade),
  // the warning stays for its 8 s.
  await page.clock.runFor(5400);
  await expect(toasts(page)).toHaveText(['⚠️ 网络连接中断']);
  await page.clock.runFor(3000);
  await expect(toasts(page)).toHaveCount(0);
});

test('shows the recorded errors in the panel, newest first, and hides it again', async ({ page }) => {
  await page.evaluate(() => {
    const { logError, recordError } = window.__errorCenter;
    recordError({ level: 'info', source: 'EEG', message: '模拟数据源已启动' });
    recordError({ level: 'warn', source: 'retry', message: 'API: /api/brain/state 第 1 次失败, 2 次剩余', detail: 'HTTP 503: Service Unavailable' });
    logError('Init', '系统初始化失败', 'renderer is null');
  });
  const panel = page.locator('#error-panel');
  await expect(panel).toBeHidden();
  await page.evaluate(() => window.__errorCenter.toggleErrorPanel());
  await expect(panel).toBeVisible();
  const rows = page.locator('#error-panel-list > div');
  await expect(rows).toHaveCount(3);
  await expect(rows.nth(0)).toContainText('ERROR 系统初始化失败');
  await expect(rows.nth(0)).toContainText('renderer is null');
  await expect(rows.nth(1)).toContainText('WARN');
  await expect(rows.nth(1)).toContainText('HTTP 503: Service Unavailable');
  await expect(rows.nth(2)).toContainText('INFO 模拟数据源已启动');
  const box = await panel.boundingBox();
  expect([Math.round(box.width), Math.round(800 - (box.y + box.height)), Math.round(1280 - (box.x + box.width))]).toEqual([320, 140, 16]);
  await page.screenshot({ path: '/tmp/plumbing-error-panel.png' });

  await page.click('#error-panel-clear');
  await expect(rows).toHaveText(['✅ 无错误记录']);
  await page.click('#error-panel-close');
  await expect(panel).toBeHidden();
  await page.evaluate(() => window.__errorCenter.toggleErrorPanel(true));
  await expect(panel).toBeVisible();
});

test('records uncaught errors and unhandled rejections of the page', async ({ page }) => {
  await page.evaluate(() => {
    setTimeout(() => {
      throw new Error('neurons is undefined');
    }, 0);
    Promise.reject(new Error('加载梦境失败'));
  });
  await expect(toasts(page)).toHaveText(['❌ 脚本异常', '❌ 异步操作异常'], { useInnerText: true });
  await page.evaluate(() => window.__errorCenter.toggleErrorPanel(true));
  const rows = page.locator('#error-panel-list > div');
  await expect(rows.nth(0)).toContainText('加载梦境失败');
  await expect(rows.nth(1)).toContainText('neurons is undefined');
  // Code run by the test has no file name: the place reads "?:{line}:{column}".
  await expect(rows.nth(1)).toContainText(/\?:\d+:\d+$/);
});

test('puts up the crash overlay for a burst of errors, and lets the user carry on', async ({ page }) => {
  await page.evaluate(() => {
    for (let i = 1; i <= 6; i++) window.__errorCenter.recordError({ level: 'error', source: 'test', message: `异常 ${i}` });
  });
  const overlay = page.locator('#crash-recovery-overlay');
  await expect(overlay).toHaveCount(1);
  await expect(overlay).toContainText('检测到连续异常');
  await page.screenshot({ path: '/tmp/plumbing-crash-overlay.png' });
  await page.click('#crash-dismiss-btn');
  await expect(overlay).toHaveCount(0);
});

test('follows the network going away and coming back', async ({ page, context }) => {
  await page.evaluate(() => {
    window.__seen = [];
    for (const type of ['brain:networkLost', 'brain:networkRestored']) window.addEventListener(type, () => window.__seen.push(type));
  });
  await context.setOffline(true);
  await expect(page.locator('#degrade-overlay')).toContainText('网络连接异常');
  await expect(toasts(page).last()).toHaveText('⚠️ 网络连接中断');
  await page.screenshot({ path: '/tmp/plumbing-degrade.png' });
  await context.setOffline(false);
  await expect(page.locator('#degrade-overlay')).toHaveCount(0);
  await expect(toasts(page).last()).toHaveText('ℹ️ 网络已恢复');
  expect(await page.evaluate(() => window.__seen)).toEqual(['brain:networkLost', 'brain:networkRestored']);
});
