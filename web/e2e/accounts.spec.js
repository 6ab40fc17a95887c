// Accounts against the real local service, in Chromium: registration and sign-in in the main
// page's dialog, the user's brain saved and found again, sign-out back to the gate, the sync
// queue across a service outage, the desktop build's offline dialog.
import { test, expect } from './service-fixture.js';
import { asDesktop, collectConsole } from './helpers.js';

test.describe.configure({ timeout: 360_000 });

// Page lines of the accounts and the brain, printed when a test fails.
let consoleLines = [];
test.beforeEach(({ page }) => {
  consoleLines = collectConsole(page);
});
test.afterEach(({}, testInfo) => {
  if (testInfo.status !== testInfo.expectedStatus) {
    console.log(consoleLines.filter((l) => /Auth|BrainInstance|Offline|API|Init/.test(l)).join('\n'));
  }
});

const brainFacts = (page) =>
  page.evaluate(() => {
    const b = window.__brainInstance;
    if (!b) return null;
    return {
      userId: b.userId,
      interactions: b.emotion.longTermMemory.totalInteractions,
      snnTime: b.snn.time,
      firstWeights: Array.from(b.snn.weights.slice(0, 4)),
      dirty: b.dirty,
    };
  });

// The software-rendered 3D page can run at well under one frame per second on a loaded
// machine; a click dispatched on the element does not wait for frames to prove it stable.
const tap = (page, selector) => page.locator(selector).dispatchEvent('click');

async function openApp(page) {
  await page.addInitScript(() => {
    window.__bootTestHooks = window.__bootTestHooks || {};
  });
  await page.goto('/app.html');
}

async function atGate(page) {
  await expect(page.locator('#auth-modal-overlay')).toBeVisible({ timeout: 150_000 });
  await expect(page.locator('#user-menu-btn')).toHaveText('👤登录');
}

async function register(page, { email, password = 'secret-123', username = '' }) {
  await tap(page, '.auth-tab-btn[data-tab="register"]');
  await page.fill('#auth-username', username);
  await page.fill('#auth-email', email);
  await page.fill('#auth-password', password);
  await tap(page, '#auth-submit');
  await expect(page.locator('#auth-success')).toHaveText('🎉 注册成功！');
  await signedInWithBrain(page);
}

async function signIn(page, { email, password = 'secret-123' }) {
  await tap(page, '.auth-tab-btn[data-tab="login"]');
  await page.fill('#auth-email', email);
  await page.fill('#auth-password', password);
  await page.press('#auth-password', 'Enter');
  await expect(page.locator('#auth-success')).toHaveText('✅ 登录成功');
  await signedInWithBrain(page);
}

async function signedInWithBrain(page) {
  await expect(page.locator('#auth-modal-overlay')).toHaveCount(0);
  await page.waitForFunction(() => window.__brainInstance && String(window.__brainInstance.userId) === String(window.__VELTRIX_USER__?.id), null, { timeout: 150_000 });
}

async function signOut(page) {
  await tap(page, '#user-menu-btn');
  await tap(page, '#user-dropdown-menu [data-action="logout"]');
  await atGate(page);
  expect(await page.evaluate(() => [window.__brainInstance, window.__VELTRIX_USER__])).toEqual([null, null]);
}

/** Changes the brain the way the page's engines do; returns after the change is marked. */
async function changeBrain(page, interactions = 3) {
  await page.evaluate((n) => {
    const b = window.__brainInstance;
    for (let i = 0; i < n; i++) b.emotion.handleInteraction('user_positive_feedback');
    b.snn.run(40);
  }, interactions);
}

/** The page goes out of view: pending changes are sent. Resolves with the PUT's answer. */
async function hidePage(page) {
  const saved = page.waitForResponse((r) => r.url().endsWith('/api/brain/state') && r.request().method() === 'PUT');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const response = await saved;
  await page.evaluate(() => delete document.visibilityState);
  return response.json();
}

test('a new user registers in the dialog, the gate opens, the brain appears and the menu names the user', async ({ page }) => {
  await openApp(page);
  await atGate(page);
  await page.screenshot({ path: '/tmp/accounts-dialog.png' });
  await register(page, { email: 'nora@example.com', username: 'nora' });
  await expect(page.locator('#user-menu-btn .user-menu-badge')).toHaveText('N');
  await expect(page.locator('#user-menu-btn .user-menu-name')).toHaveText('nora');
  expect(await page.evaluate(() => window.__bootTestHooks.state.stage)).toBe('running');
  expect(await page.evaluate(() => window.__emotionEngine === window.__brainInstance.emotion)).toBe(true);
  expect(await page.evaluate(() => localStorage.getItem('veltrix_token'))).toMatch(/.{16,}/);
  await tap(page, '#user-menu-btn');
  await expect(page.locator('#user-dropdown-menu')).toContainText('nora@example.com');
  await page.screenshot({ path: '/tmp/accounts-signed-in.png' });
});

test('a change to the brain is saved, and found again after a reload and after the service restarts', async ({ page, service }) => {
  await openApp(page);
  await atGate(page);
  await register(page, { email: 'ivo@example.com' });
  const first = await brainFacts(page);
  expect(first).toMatchObject({ interactions: 0, snnTime: 0, dirty: false });

  await changeBrain(page, 3);
  expect((await brainFacts(page)).dirty).toBe(true);
  expect(await hidePage(page)).toMatchObject({ success: true });
  await page.waitForFunction(() => window.__brainInstance.dirty === false);
  const saved = await brainFacts(page);
  expect(saved).toMatchObject({ interactions: 3, snnTime: 40 });

  // Save timing: three explicit saves of the same brain, end to end in the page.
  const saves = [];
  for (let i = 0; i < 3; i++) {
    saves.push(await page.evaluate(async () => {
      await window.__brainInstance.saveNow();
      return window.__brainInstance.timings;
    }));
  }

  await page.reload();
  await signedInWithBrain(page);
  const afterReload = await brainFacts(page);
  // (Not necessarily clean: the emotion memory brings in the emotions kept when the page went
  // away, which moved on since the save and so are sent with the next save.)
  expect(afterReload).toMatchObject({ userId: saved.userId, interactions: 3, snnTime: 40 });
  expect(afterReload.firstWeights).toEqual(saved.firstWeights.map((w) => Math.fround(w)));
  const loaded = await page.evaluate(() => window.__brainInstance.timings);

  await service.stop();
  await service.start();
  await page.reload();
  await signedInWithBrain(page);
  expect(await brainFacts(page)).toMatchObject({ interactions: 3, snnTime: 40 });

  const kb = (b) => (b / 1024).toFixed(0);
  console.log(`[measure] brain state ${kb(saves[0].saveBytes)} KB sent, ${kb(loaded.loadBytes)} KB loaded`);
  console.log(`[measure] save (serialise + PUT + answer): ${saves.map((s) => s.saveMs.toFixed(0)).join(' / ')} ms`);
  console.log(`[measure] load (GET + parse + restore): ${loaded.loadMs.toFixed(0)} ms`);
});

test('sign-out returns to the gate, a second user gets a fresh brain, and the first finds theirs again', async ({ page }) => {
  await openApp(page);
  await atGate(page);
  await register(page, { email: 'ana@example.com', username: 'ana' });
  await changeBrain(page, 5);
  await signOut(page);
  await page.screenshot({ path: '/tmp/accounts-signed-out.png' });

  await register(page, { email: 'ben@example.com' });
  const ben = await brainFacts(page);
  expect(ben).toMatchObject({ interactions: 0, snnTime: 0 });
  await expect(page.locator('#user-menu-btn .user-menu-name')).toHaveText('ben');
  await signOut(page);

  await signIn(page, { email: 'ana@example.com' });
  expect(await brainFacts(page)).toMatchObject({ interactions: 5, snnTime: 40 });
});

test('a wrong password is sent once and its message shown; names from the service stay text', async ({ page }) => {
  await openApp(page);
  await atGate(page);
  await register(page, { email: 'eve@example.com', username: '<img src=x onerror="window.__hit=1">' });
  await expect(page.locator('#user-menu-btn .user-menu-name')).toHaveText('<img src=x onerror="window.__hit=1">');
  expect(await page.locator('#user-menu-btn img').count()).toBe(0);
  await signOut(page);

  const attempts = [];
  page.on('request', (r) => {
    if (r.url().endsWith('/api/auth/login')) attempts.push(r.method());
  });
  await page.fill('#auth-email', 'eve@example.com');
  await page.fill('#auth-password', 'not-the-password');
  await tap(page, '#auth-submit');
  await expect(page.locator('#auth-error')).toHaveText('邮箱或密码错误');
  await page.waitForTimeout(3000);
  expect(attempts).toEqual(['POST']);
  expect(await page.evaluate(() => window.__hit)).toBeUndefined();
  await page.screenshot({ path: '/tmp/accounts-wrong-password.png' });
});

test('with the service stopped the sync queue keeps its entries, and sends them once the service is back', async ({ page, service }) => {
  await openApp(page);
  await atGate(page);
  await register(page, { email: 'sam@example.com' });
  await page.evaluate(() => {
    window.__offlineEngine.queueSync('knowledge', { node: 'hippocampus', weight: 0.7 });
    window.__offlineEngine.queueSync('narrative', { milestone: '第一次同步' });
  });
  await tap(page, '#btn-sync');
  await expect(page.locator('#sync-total')).toHaveText('总积压: 2 条');

  await service.stop();
  await tap(page, '#sync-all-btn');
  await expect(page.locator('#sync-status-area')).toHaveText('⚠️ 服务无应答', { timeout: 30_000 });
  await expect(page.locator('#sync-total')).toHaveText('总积压: 2 条');
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('veltrix_sync_queue_v7')));
  expect(kept.knowledge.map((e) => e.data)).toEqual([{ node: 'hippocampus', weight: 0.7 }]);
  expect(kept.narrative).toHaveLength(1);
  await page.screenshot({ path: '/tmp/accounts-sync-kept.png' });

  await service.start();
  await tap(page, '#sync-all-btn');
  await expect(page.locator('#sync-status-area')).toHaveText('✅ 同步完成！合并 2 条数据');
  await expect(page.locator('#sync-total')).toHaveText('总积压: 0 条');
  const activity = await page.evaluate(async () => {
    const answer = await (await fetch('/api/auth/profile/stats', { headers: { Authorization: `Bearer ${localStorage.getItem('veltrix_token')}` } })).json();
    return (answer.stats ?? answer).recentActivity.filter((a) => a.feature_used === '离线同步').length;
  });
  expect(activity).toBe(2);

  await tap(page, '#m-sheet-close');
  await tap(page, '#btn-offline-status');
  await expect(page.locator('#offline-queue-line')).toHaveText('同步队列: 0 条待同步');
  await page.screenshot({ path: '/tmp/accounts-offline-sheet.png' });
  await tap(page, '#m-sheet-close');
  await tap(page, '#btn-offline');
  await expect(page.locator('#offline-panel')).toHaveClass(/active/);
  await page.waitForTimeout(500);
  await page.screenshot({ path: '/tmp/accounts-offline-panel.png' });
});

test('in the desktop build the dialog says sign-in needs the service and the boot stays at the gate', async ({ page }) => {
  await asDesktop(page);
  await openApp(page);
  await atGate(page);
  await expect(page.locator('#auth-error')).toHaveText(/^桌面离线模式：/);
  await page.fill('#auth-email', 'd@example.com');
  await page.fill('#auth-password', 'secret-123');
  await tap(page, '#auth-submit');
  await expect(page.locator('#auth-error')).toHaveText('桌面离线模式');
  await page.waitForTimeout(1000);
  expect(await page.evaluate(() => [window.__bootTestHooks.state.stage, window.__brainInstance ?? null, window.__VELTRIX_USER__])).toEqual(['gate', null, null]);
  await page.screenshot({ path: '/tmp/accounts-desktop.png' });
});
