// Desktop mode's fetch wrapper and the update notice, on the real pages.
import { test, expect } from '@playwright/test';
import { asDesktop } from './helpers.js';
import { collectDialogs, ensureHotUpdate, serveSource, withoutMainModule } from './plumbing-harness.js';

test.use({ serviceWorkers: 'block' });

test.beforeEach(async ({ page }) => {
  await withoutMainModule(page);
});

const OFFLINE_BODIES = [
  ['/app.html', '{"error":"桌面离线模式"}'],
  ['/index.html', '{"error":"桌面离线模式","message":"登录功能需要后端服务支持，请启动后端或使用 Web 版本"}'],
];

/** Answers any /api/ request that reaches the network, and notes it. */
async function watchNetworkApi(page) {
  const reached = [];
  await page.route('**/api/**', (route) => {
    reached.push(new URL(route.request().url()).pathname);
    return route.fulfill({ status: 200, contentType: 'application/json', body: '{"from":"network"}' });
  });
  return reached;
}

test.describe('the desktop-mode fetch wrapper', () => {
  for (const [path, body] of OFFLINE_BODIES) {
    test(`answers bare /api/ calls on ${path} at once with its offline body and lets everything else through`, async ({ page }) => {
      await asDesktop(page);
      const reached = await watchNetworkApi(page);
      await page.goto(path);
      const result = await page.evaluate(async () => {
        const bare = await fetch('/api/auth/me', { method: 'POST', body: '{}' });
        const absolute = await fetch(`${location.origin}/api/auth/me`);
        const requestObject = await fetch(new Request('/api/brain/state'));
        return {
          desktop: window.__IS_DESKTOP__,
          bare: { status: bare.status, type: bare.headers.get('Content-Type'), text: await bare.text() },
          absolute: await absolute.text(),
          requestObject: await requestObject.text(),
        };
      });
      expect(result.desktop).toBe(true);
      expect(result.bare).toEqual({ status: 200, type: 'application/json', text: body });
      expect(result.absolute).toBe('{"from":"network"}');
      expect(result.requestObject).toBe('{"from":"network"}');
      expect(reached).toEqual(expect.arrayContaining(['/api/auth/me', '/api/brain/state']));
      expect(reached.filter((p) => p === '/api/auth/me')).toHaveLength(1);
    });

    test(`leaves fetch alone on ${path} without the host marker`, async ({ page }) => {
      const reached = await watchNetworkApi(page);
      await page.goto(path);
      const result = await page.evaluate(async () => ({
        desktop: typeof window.__IS_DESKTOP__,
        native: Function.prototype.toString.call(window.fetch).includes('[native code]'),
        text: await (await fetch('/api/auth/me')).text(),
      }));
      expect(result).toEqual({ desktop: 'undefined', native: true, text: '{"from":"network"}' });
      expect(reached).toContain('/api/auth/me');
    });
  }
});

const VERSION = { version: '9.9.9', buildTime: '2025-06-01T08:00:00Z', changelog: '新增梦境回放与错误日志面板' };

async function routeVersionFile(page, answer) {
  const seen = [];
  await page.route('**/version.json*', (route) => {
    seen.push(route.request().url());
    return answer(route);
  });
  return seen;
}

test.describe('the update notice', () => {
  test.beforeEach(async ({ page }) => {
    await serveSource(page);
  });

  test('announces a new version once, and not again after a reload', async ({ page }) => {
    const dialogs = collectDialogs(page);
    const requests = await routeVersionFile(page, (route) => route.fulfill({ json: VERSION }));
    await page.goto('/app.html');
    await ensureHotUpdate(page);
    await page.evaluate(() => window.__checkUpdate());

    const toast = page.locator('#update-toast');
    await expect(toast).toBeVisible();
    await expect(toast).toContainText('v9.9.9 可用');
    await expect(toast).toContainText(VERSION.changelog);
    await expect(toast.getByRole('button', { name: '更新' })).toBeVisible();
    await page.screenshot({ path: '/tmp/plumbing-update-toast.png' });
    expect(requests.every((url) => /\/version\.json\?t=\d{13}$/.test(url))).toBe(true);
    expect(await page.evaluate(() => [localStorage.getItem('veltrix_version'), localStorage.getItem('veltrix_build_time')])).toEqual([
      '9.9.9',
      VERSION.buildTime,
    ]);

    await page.reload();
    await ensureHotUpdate(page);
    dialogs.length = 0;
    await page.evaluate(() => window.__checkUpdate());
    expect(dialogs).toEqual(['已是最新版本 v9.9.9']);
    await expect(page.locator('#update-toast')).toHaveCount(0);
  });

  const NOTHING_TO_ANNOUNCE = [
    ['a missing version file', (route) => route.fulfill({ status: 404, body: 'not found' })],
    ['markup instead of JSON', (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>x</title>' })],
    ['a failed request', (route) => route.abort('failed')],
  ];
  for (const [name, answer] of NOTHING_TO_ANNOUNCE) {
    test(`announces nothing for ${name}, says "已是最新版本 v?" and keeps the label`, async ({ page }) => {
      const dialogs = collectDialogs(page);
      await routeVersionFile(page, answer);
      await page.goto('/app.html');
      await ensureHotUpdate(page);
      await page.evaluate(() => window.__checkUpdate());
      expect(dialogs).toEqual(['已是最新版本 v?']);
      await expect(page.locator('#update-toast')).toHaveCount(0);
      await page.addScriptTag({
        type: 'module',
        content: "import { loadVersionLabel } from '/__src/main/update-notice.js'; await loadVersionLabel(); document.body.dataset.label = 'done';",
      });
      await page.waitForSelector('body[data-label="done"]', { state: 'attached' });
      await expect(page.locator('#version-number')).toHaveText('7.3');
      expect(await page.evaluate(() => localStorage.getItem('veltrix_version'))).toBeNull();
    });
  }

  test('labels the version from the version file', async ({ page }) => {
    await routeVersionFile(page, (route) => route.fulfill({ json: VERSION }));
    await page.goto('/app.html');
    await page.waitForLoadState('load');
    await page.addScriptTag({
      type: 'module',
      content: "import { loadVersionLabel } from '/__src/main/update-notice.js'; await loadVersionLabel();",
    });
    await expect(page.locator('#version-number')).toHaveText('v9.9.9');
  });

  test('says the update module is missing when it is', async ({ page }) => {
    const dialogs = collectDialogs(page);
    await routeVersionFile(page, (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto('/app.html');
    await page.waitForLoadState('load');
    await page.evaluate(() => {
      delete window.__hotUpdate;
      return window.__checkUpdate();
    });
    expect(dialogs).toEqual(['更新模块未加载']);
  });
});
