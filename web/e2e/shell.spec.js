// The application shell in real Chromium, in desktop mode: boot order and gate, facade,
// tour, quality, screenshot, lazy start, panels and sheet, keys, the WebGL-less page.
import { test, expect } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { asDesktop, collectConsole } from './helpers.js';

const SHOTS = process.env.VELTRIX_SHOTS || '/tmp';
const BOOT_MS = 120_000;

// The 3D view renders in software here and the machine is shared: allow slow boots, and
// ask for reduced motion so panels stand still (the page honours it).
test.describe.configure({ timeout: 300_000 });
test.use({ reducedMotion: 'reduce' });

/** Whether the element's box lies inside the window (measured, not waiting for a paint). */
function inWindow(locator) {
  return locator.evaluate((el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight;
  });
}

/**
 * Opens the main page in desktop mode and waits for the facade's "ready" work (quality item).
 * `still`: stop drawing afterwards, for checks that need no animation.
 */
async function openApp(page, { hooks, still = false, keepDialog = false } = {}) {
  await asDesktop(page);
  await page.addInitScript(() => {
    window.__bootTestHooks = {};
  });
  if (hooks) await page.addInitScript(hooks);
  const lines = collectConsole(page);
  await page.goto('/app.html', { waitUntil: 'domcontentloaded', timeout: BOOT_MS });
  await page.waitForFunction(() => window.__brain && typeof window.__brain.getStats === 'function', null, { timeout: BOOT_MS, polling: 250 });
  // Frame rate in a software renderer is low: never let it lower the tier during a test.
  await page.evaluate(() => {
    window.__brain.config.performance.degradeThreshold = Infinity;
  });
  await expect(page.locator('#quality-tier')).toBeVisible({ timeout: BOOT_MS });
  // The boot stops at the sign-in gate with its dialog open; the user closes it to explore.
  await expect.poll(() => lines.some((l) => l.includes('[BrainInstance] 用户未登录')), { timeout: BOOT_MS }).toBe(true);
  if (!keepDialog) await closeSignInDialog(page);
  if (still) await page.evaluate(() => window.__bootTestHooks.renderLoop.stop());
  return lines;
}

async function closeSignInDialog(page) {
  const dialogClose = page.locator('#auth-modal-overlay .auth-close');
  if (await dialogClose.count()) await dialogClose.click();
  await expect(page.locator('#auth-modal-overlay')).toHaveCount(0);
}

/** Makes camera flights finish in one frame, so tests do not depend on the frame rate. */
async function instantFlights(page) {
  await page.evaluate(() => {
    window.__brain.config.flyTo.duration = 0.001;
  });
}

test.describe('boot in desktop mode', () => {
  test('the boot publishes the facade, starts the lazy queue and stops at the sign-in gate; getStats reports the view', async ({ page }) => {
    const lines = await openApp(page, { keepDialog: true });
    // Desktop mode: no sign-in can succeed, the boot waits at the gate with the dialog open.
    await expect(page.locator('#auth-modal-overlay')).toBeVisible();
    await closeSignInDialog(page);
    await expect(page.locator('#stat-fps')).toHaveText(/^\d+$/);
    await expect(page.locator('#stat-neurons')).toHaveText('4,500');
    await page.evaluate(() => window.__bootTestHooks.renderLoop.stop()); // nothing below needs animation
    await expect.poll(() => lines.find((l) => l.includes('[LazyInit] ✅')), { timeout: BOOT_MS }).toMatch(/\[LazyInit\] ✅ \d+ modules in \d+ms/);
    expect(lines).toContain('log: [BrainInstance] 用户未登录，弹出登录框');
    const globals = await page.evaluate(() => ({
      desktop: window.__IS_DESKTOP__,
      brain: typeof window.__brain,
      instance: 'window' in window && '__brainInstance' in window,
      hotUpdate: typeof window.__hotUpdate?.initHotUpdate,
      canvas: document.querySelectorAll('#brain-container canvas').length,
    }));
    expect(globals).toEqual({ desktop: true, brain: 'object', instance: false, hotUpdate: 'function', canvas: 1 });
    // The error centre started first, the gate line came after the facade existed.
    const order = ['[ErrorHandler] ✅', '[BrainInstance] 用户未登录'].map((m) => lines.findIndex((l) => l.includes(m)));
    expect(order[0]).toBeGreaterThanOrEqual(0);
    expect(order[0]).toBeLessThan(order[1]);
    await expect(page.locator('#quality-tier')).toHaveText('品质: 完整');

    // getStats, the density buttons and the mode.
    expect(await page.evaluate(() => window.__brain.getStats())).toEqual({
      neuronCount: 4500,
      regionCount: 7,
      isTouring: false,
      mode: 'educational',
      version: '7.0.0',
    });
    await page.getByRole('button', { name: '密集' }).click();
    await expect(page.locator('#controls [data-scale="1.0"]')).toHaveClass(/active/);
    await expect(page.locator('#controls [data-scale="0.3"]')).not.toHaveClass(/active/);
    await expect(page.locator('#stat-neurons')).toHaveText('15,000');
    const stats = await page.evaluate(() => {
      window.__brain.setMode('clinical');
      return window.__brain.getStats();
    });
    expect(stats).toMatchObject({ neuronCount: 15000, mode: 'clinical' });
  });

  test('a feature whose start throws leaves one [LazyInit] warning, later entries still start, and a throwing ready listener stops none of it', async ({ page }) => {
    const lines = await openApp(page, {
      hooks: () => {
        Object.assign(window.__bootTestHooks, {
          // No animation needed here; a feature's "ready" listener that throws must not
          // stop the boot's own ready work.
          onFacade: (brain) => {
            window.__bootTestHooks.renderLoop.stop();
            brain.on('ready', () => { throw new Error('监听器故障'); });
          },
          lazyEntries: [
            { name: '测试故障模块', start: () => { throw new Error('故意的启动失败'); } },
            { name: '测试后续模块', start: () => { window.__laterEntryStarted = true; } },
          ],
        });
      },
    });
    await expect.poll(() => lines.some((l) => l.includes('[LazyInit] ✅')), { timeout: BOOT_MS }).toBe(true);
    const warnings = lines.filter((l) => l.startsWith('warning: [LazyInit]'));
    expect(warnings).toHaveLength(1);
    expect(warnings[0]).toContain('测试故障模块');
    expect(await page.evaluate(() => window.__laterEntryStarted)).toBe(true);
    // The count covers every queued feature, the two test entries among them.
    const closing = lines.find((l) => l.includes('[LazyInit] ✅'));
    expect(closing).toMatch(/\[LazyInit\] ✅ \d+ modules in \d+ms/);
    expect(Number(closing.match(/✅ (\d+) modules/)[1])).toBeGreaterThanOrEqual(3);
    await expect(page.locator('#quality-tier')).toHaveText('品质: 完整');
  });
});

test.describe('tour, keys and search', () => {
  test('the tour visits the seven lobes with their progress texts and ends once', async ({ page }) => {
    await openApp(page);
    await instantFlights(page);
    await page.evaluate(() => {
      window.__progress = [];
      window.__tourEnds = 0;
      const el = document.getElementById('tour-progress');
      new MutationObserver(() => window.__progress.push(el.textContent)).observe(el, { childList: true, characterData: true, subtree: true });
      window.__brain.on('tourEnd', () => window.__tourEnds++);
      window.__brain.startTour({ dwellTime: 50 });
    });
    await expect(page.locator('#tour-toggle')).toHaveText('■ 停止');
    await expect.poll(() => page.evaluate(() => window.__tourEnds), { timeout: 240_000 }).toBe(1);
    const texts = (await page.evaluate(() => window.__progress)).filter(Boolean);
    expect(texts).toEqual(['1/7 额叶', '2/7 运动皮层', '3/7 顶叶', '4/7 颞叶', '5/7 枕叶', '6/7 小脑', '7/7 脑干']);
    await expect(page.locator('#tour-toggle')).toHaveText('▶ 开始');
    await expect(page.locator('#tour-toggle')).not.toHaveClass(/is-touring/);
    await expect(page.locator('#tour-progress')).toHaveText('');
    await page.waitForTimeout(500);
    expect(await page.evaluate(() => window.__tourEnds)).toBe(1);
    expect(await page.evaluate(() => window.__brain.getStats().isTouring)).toBe(false);
  });

  test('T and the tour buttons drive the tour, digits fly to a lobe, keys typed into the search box trigger nothing, and Enter there flies to the match', async ({ page }) => {
    await openApp(page);
    await instantFlights(page);
    await page.evaluate(() => {
      window.__flights = [];
      window.__brain.on('flyToStart', (e) => window.__flights.push(e.regionId));
      window.__brain.config.tour.dwellTime = 600_000; // the tour stays where the test puts it
    });
    await page.locator('#search-input').click();
    await page.keyboard.type('t3r');
    expect(await page.evaluate(() => ({ touring: window.__brain.getStats().isTouring, flights: window.__flights }))).toEqual({
      touring: false,
      flights: [],
    });
    await page.locator('#search-input').blur();
    await page.keyboard.press('4');
    await expect.poll(() => page.evaluate(() => window.__flights)).toEqual(['temporal']);
    await expect(page.locator('#region-label')).toHaveClass(/visible/);
    await expect(page.locator('#region-label .name')).toHaveText('颞叶');
    await page.keyboard.press('t');
    await expect(page.locator('#tour-toggle')).toHaveText('■ 停止');
    await page.keyboard.press('T');
    await expect(page.locator('#tour-toggle')).toHaveText('▶ 开始');

    // The tour buttons.
    await page.locator('#tour-toggle').click();
    await expect(page.locator('#tour-progress')).toHaveText('1/7 额叶');
    await page.locator('#tour-next').click();
    await expect(page.locator('#tour-progress')).toHaveText('2/7 运动皮层');
    await page.locator('#tour-prev').click();
    await expect(page.locator('#tour-progress')).toHaveText('1/7 额叶');
    await page.locator('#tour-toggle').click();
    await expect(page.locator('#tour-toggle')).toHaveText('▶ 开始');

    // The search box suggests lobes and Enter flies to the first match.
    await page.locator('#search-input').fill('小脑');
    await expect(page.locator('#search-suggestions')).toHaveClass(/active/);
    await expect(page.locator('#search-suggestions')).toContainText('小脑');
    await page.locator('#search-input').press('Enter');
    await expect.poll(() => page.evaluate(() => window.__flights)).toEqual(['temporal', 'frontal', 'frontal', 'motor', 'frontal', 'cerebellum']);
  });
});

test.describe('quality and screenshot', () => {
  test('the quality button cycles the tiers with the HUD item following, and the screenshot button downloads a dated PNG', async ({ page }) => {
    await openApp(page, { still: true });
    const button = page.locator('#btn-quality');
    const item = page.locator('#quality-tier');
    await expect(button).toHaveText('⚙ 完整');
    const seen = [];
    for (let i = 0; i < 3; i++) {
      await button.click();
      seen.push([await button.textContent(), await item.textContent(), await item.evaluate((el) => el.style.opacity)]);
    }
    expect(seen).toEqual([
      ['⚙ 中档', '品质: 中档', '0.8'],
      ['⚙ 低档', '品质: 低档', '0.8'],
      ['⚙ 完整', '品质: 完整', '0.4'],
    ]);
    expect(await page.evaluate(() => window.__brain.config.performance.currentTier)).toBe('full');

    // An automatic degrade reaches the same item, in amber.
    await page.evaluate(() =>
      window.dispatchEvent(new CustomEvent('brain:qualityDegrade', { detail: { tier: 'medium', from: 'full' } })),
    );
    await expect(page.locator('#quality-tier')).toHaveText('品质: 中档');
    await expect(page.locator('#quality-tier')).toHaveCSS('color', 'rgb(243, 156, 18)');

    // The screenshot button downloads a PNG named with the UTC date and time.
    const before = Date.now();
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#btn-screenshot').click()]);
    const name = download.suggestedFilename();
    expect(name).toMatch(/^大脑神经元_\d{8}T\d{6}\.png$/);
    const stamp = name.slice(6, 21);
    const taken = Date.UTC(+stamp.slice(0, 4), +stamp.slice(4, 6) - 1, +stamp.slice(6, 8), +stamp.slice(9, 11), +stamp.slice(11, 13), +stamp.slice(13, 15));
    expect(Math.abs(taken - before)).toBeLessThan(60_000);
    const bytes = readFileSync(await download.path());
    expect(bytes.subarray(1, 4).toString()).toBe('PNG');
    expect(bytes.readUInt32BE(16)).toBe(1280); // width of the view
  });
});

test.describe('panels, sheet and picking', () => {
  test('one side panel at a time over the overlay, Escape closes them all, and the shared sheet opens and closes', async ({ page }) => {
    await openApp(page, { still: true });
    await page.evaluate(() => window.__bootTestHooks.panels.openPanel('eeg-panel'));
    await page.evaluate(() => window.__bootTestHooks.panels.openPanel('ai-panel'));
    await expect(page.locator('#eeg-panel')).not.toHaveClass(/active/);
    await expect(page.locator('#ai-panel')).toHaveClass(/active/);
    await expect(page.locator('#panel-overlay')).toHaveClass(/active/);
    expect(await inWindow(page.locator('#ai-panel'))).toBe(true);
    await page.screenshot({ path: `${SHOTS}/shell-panel-1280.png` });
    await page.keyboard.press('Escape');
    await expect(page.locator('#ai-panel')).not.toHaveClass(/active/);
    await expect(page.locator('#panel-overlay')).not.toHaveClass(/active/);
    await expect(page.locator('body')).not.toHaveClass(/panel-active/);

    // The shared sheet.
    await page.evaluate(() =>
      window.__bootTestHooks.panels.openSheet('💊 药物效应模拟', '<p class="demo">药物卡片</p><button id="demo-btn">选择</button>', {
        '#demo-btn': () => { window.__demoClicked = true; },
      }),
    );
    await expect(page.locator('#m-sheet-title')).toHaveText('💊 药物效应模拟');
    expect(await inWindow(page.locator('#m-sheet'))).toBe(true);
    await page.locator('#demo-btn').click();
    expect(await page.evaluate(() => window.__demoClicked)).toBe(true);
    await page.screenshot({ path: `${SHOTS}/shell-sheet-1280.png` });
    await page.locator('#m-sheet-close').click();
    await expect(page.locator('#m-sheet')).not.toHaveClass(/open/);
    expect(await inWindow(page.locator('#m-sheet'))).toBe(false);
  });

  test('hovering a neuron names its region and clicking it opens the region sidebar', async ({ page }) => {
    await openApp(page, { still: true });
    // Find a point over a neuron: the label appears there.
    let found = null;
    for (const [x, y] of [[640, 400], [620, 380], [660, 420], [640, 360], [600, 420], [680, 380]]) {
      await page.mouse.move(x, y);
      if (await page.locator('#region-label.visible').isVisible({ timeout: 1500 }).catch(() => false)) {
        found = [x, y];
        break;
      }
    }
    expect(found).not.toBeNull();
    const name = (await page.locator('#region-label .name').textContent()).trim();
    expect(name.length).toBeGreaterThan(0);
    await page.mouse.click(found[0], found[1]);
    await expect(page.locator('#info-sidebar')).toHaveClass(/active/);
    await expect(page.locator('#info-sidebar')).toContainText(name);
    await expect(page.locator('#panel-overlay')).toHaveClass(/active/);
    expect(await inWindow(page.locator('#info-sidebar'))).toBe(true);
    await page.screenshot({ path: `${SHOTS}/shell-sidebar-1280.png` });
    await page.locator('#info-sidebar .drawer-close').click();
    await expect(page.locator('#info-sidebar')).not.toHaveClass(/active/);
    await expect(page.locator('#panel-overlay')).not.toHaveClass(/active/);
  });
});

test.describe('narrow window', () => {
  test.use({ viewport: { width: 900, height: 600 } });

  test('every control stays inside a 900 x 600 window without overlapping another', async ({ page }) => {
    await openApp(page, { still: true });
    // The multi-scale view's neuron counter (fixed bottom-left) is part of the page once it starts.
    await expect(page.locator('#neuron-counter')).toBeVisible({ timeout: BOOT_MS });
    const boxes = await page.evaluate(() =>
      ['top-bar', 'scene-tools', 'toolbar', 'life-row', 'hud', 'controls', 'neuron-counter'].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { id, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }),
    );
    for (const b of boxes) {
      expect(b.left, b.id).toBeGreaterThanOrEqual(0);
      expect(b.top, b.id).toBeGreaterThanOrEqual(0);
      expect(b.right, b.id).toBeLessThanOrEqual(900);
      expect(b.bottom, b.id).toBeLessThanOrEqual(600);
    }
    const overlaps = [];
    for (let i = 0; i < boxes.length; i++) {
      for (let j = i + 1; j < boxes.length; j++) {
        const a = boxes[i];
        const b = boxes[j];
        if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) overlaps.push(`${a.id}/${b.id}`);
      }
    }
    expect(overlaps).toEqual([]);
    await page.screenshot({ path: `${SHOTS}/shell-900.png` });
  });
});
