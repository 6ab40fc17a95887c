// The offline page, the web-app manifest and icons, and the service worker.
import { test, expect } from '@playwright/test';
import { withoutMainModule } from './plumbing-harness.js';

test.describe('the offline page', () => {
  test.use({ serviceWorkers: 'block' });

  test('counts reconnect attempts while offline, waits on the offline event, and moves on once online', async ({ page, context }) => {
    // The page opens as if the network were down; from the first real offline event on,
    // the browser's own flag (driven by the test's network switch) is used.
    await page.addInitScript(() => {
      let pretendOffline = true;
      const real = Object.getOwnPropertyDescriptor(Navigator.prototype, 'onLine');
      Object.defineProperty(Navigator.prototype, 'onLine', {
        configurable: true,
        get() {
          return pretendOffline ? false : real.get.call(this);
        },
      });
      window.addEventListener('offline', () => { pretendOffline = false; }, true);
    });
    await page.goto('/offline.html');
    await expect(page.locator('h1')).toHaveText('正在重新连接...');
    const status = page.locator('#status');
    await expect(status).toHaveText(/^⏳ 正在尝试重新连接\.\.\. \(\d+s\)$/);
    const first = Number((await status.textContent()).match(/\((\d+)s\)/)[1]);
    await expect(status).toHaveText(`⏳ 正在尝试重新连接... (${first + 1}s)`);
    await page.screenshot({ path: '/tmp/plumbing-offline-page.png' });

    await context.setOffline(true);
    await expect(status).toHaveText('⏳ 等待连接...');
    await context.setOffline(false);
    await expect(status).toHaveText('✅ 网络已恢复，即将刷新...');
    await page.waitForURL((url) => url.pathname === '/');
  });

  test('opened while online, goes on to the start page instead of reloading itself over and over', async ({ page }) => {
    const loads = [];
    page.on('load', () => loads.push(new URL(page.url()).pathname));
    await page.goto('/offline.html');
    await page.waitForURL((url) => url.pathname === '/');
    await page.waitForLoadState('load');
    expect(loads.filter((p) => p === '/offline.html')).toHaveLength(1);
    await expect(page.locator('a.enter')).toHaveText('进入应用');
  });
});

test.describe('the installable web app', () => {
  test.use({ serviceWorkers: 'block' });

  test('names itself and its three icons in the manifest, and every icon is there at its size', async ({ page }) => {
    await page.goto('/index.html');
    const found = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]').href;
      const manifest = await (await fetch(link)).json();
      const sizes = [];
      for (const path of ['/icons/icon-192.png', '/icons/icon-512.png', '/icons/icon-512-maskable.png', '/icons/apple-touch-icon.png', '/icons/icon-512.svg', '/favicon.svg', '/logo-veltrix.svg']) {
        const img = new Image();
        img.src = path;
        await img.decode();
        sizes.push([path, img.naturalWidth, img.naturalHeight]);
      }
      return { manifest, sizes };
    });
    expect(found.manifest).toEqual({
      name: 'Veltrix — 3D 数字大脑神经元',
      short_name: 'Veltrix',
      description: '3D 神经元可视化平台。43脑区、860亿神经元、EEG脑电映射、数字孪生仿真。',
      start_url: './',
      display: 'standalone',
      background_color: '#07070e',
      theme_color: '#07070e',
      lang: 'zh-CN',
      scope: './',
      icons: [
        { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png' },
        { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png' },
        { src: 'icons/icon-512-maskable.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
      ],
    });
    expect(found.sizes.slice(0, 4)).toEqual([
      ['/icons/icon-192.png', 192, 192],
      ['/icons/icon-512.png', 512, 512],
      ['/icons/icon-512-maskable.png', 512, 512],
      ['/icons/apple-touch-icon.png', 180, 180],
    ]);
    for (const [, w, h] of found.sizes.slice(4)) expect(w > 0 && h > 0).toBe(true);
    await page.screenshot({ path: '/tmp/plumbing-start-page.png' });
  });
});

test.describe('the service worker', () => {
  test.use({ serviceWorkers: 'allow' });

  test('precaches the built pages and modules, takes control at once and serves them offline', async ({ page, context }) => {
    await withoutMainModule(page);
    await page.goto('/index.html');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller));
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open('veltrix-precache-v1');
      const keys = (await cache.keys()).map((r) => new URL(r.url));
      return {
        names,
        pages: keys.filter((u) => u.pathname.endsWith('.html')).map((u) => [u.pathname, u.searchParams.has('__rev')]),
        modules: keys.filter((u) => u.pathname.startsWith('/assets/') && u.pathname.endsWith('.js')).map((u) => u.search),
        worker: keys.some((u) => /\/sw(-kit)?\.js$/.test(u.pathname)),
      };
    });
    expect(cached.names).toContain('veltrix-precache-v1');
    expect(cached.pages).toEqual(expect.arrayContaining([['/app.html', true], ['/index.html', true], ['/offline.html', true]]));
    expect(cached.modules.length).toBeGreaterThan(0);
    expect(cached.modules.every((search) => search === '')).toBe(true);
    expect(cached.worker).toBe(false);

    // Offline, pages come from the cache (the main page is only fetched: its 3D boot is
    // not what this test is about).
    await context.setOffline(true);
    await page.goto('/index.html?from=offline');
    await expect(page.locator('a.enter')).toHaveText('进入应用');
    const main = await page.evaluate(async () => (await fetch('/app.html')).text());
    expect(main).toContain('<title>曜川 Veltrix — 心象回声</title>');
    await expect(page.goto('/not-precached.html')).rejects.toThrow();
    await context.setOffline(false);
  });

  test('answers service GETs from the network, and from its cache when the network is gone', async ({ page, context }) => {
    await withoutMainModule(page);
    // Requests of the worker reach the test's route even with the network switched off,
    // so the route itself plays the network going away.
    let served = 0;
    let networkUp = true;
    await context.route('**/api/plumbing-check', (route) => {
      if (!networkUp) return route.abort('internetdisconnected');
      served += 1;
      return route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ served }) });
    });
    await page.goto('/index.html');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller));
    const online = await page.evaluate(async () => (await fetch('/api/plumbing-check')).json());
    expect(online).toEqual({ served: 1 });
    await page.waitForFunction(async () => (await caches.keys()).includes('api-responses'));
    networkUp = false;
    const offline = await page.evaluate(async () => (await fetch('/api/plumbing-check')).json());
    expect(offline).toEqual({ served: 1 });
    expect(served).toBe(1);
  });
});
