// The digital brain's day on the real main page in desktop mode: a sleep cycle with its
// stages in the HUD and its dream in the dream sheet, and the inner monologue button.
import { test, expect } from '@playwright/test';
import { asDesktop, collectConsole } from './helpers.js';

test.use({ serviceWorkers: 'block' });
// The page renders its 3D brain in software; on a busy machine the boot alone can take a minute.
test.setTimeout(420_000);
test.describe.configure({ timeout: 420_000 });
const BOOTED = { timeout: 240_000 };

/**
 * Opens the main page in desktop mode and waits for the boot. The sign-in dialog where desktop
 * mode stops is closed so the toolbar can be used.
 */
async function openApp(page) {
  await asDesktop(page);
  await page.clock.install();
  const lines = collectConsole(page);
  await page.goto('/app.html');
  await page.waitForFunction(() => window.__IS_DESKTOP__ === true && !!window.__dreamEngine, null, BOOTED);
  await page.waitForSelector('#auth-modal-overlay', { state: 'attached', timeout: 60_000 }).catch(() => {});
  await page.evaluate(() => window.__closeAuth?.());
  await expect(page.locator('#auth-modal-overlay')).toHaveCount(0);
  return lines;
}

/**
 * Stops the page clock: from then on time moves only when the test jumps it forward, however
 * slow the machine is. Animation frames (and CSS transitions) stop with it, so clicks made
 * while it is stopped are forced.
 */
async function stopClock(page) {
  await page.evaluate(() => {
    // Hidden, the page stops drawing: every jump of the page clock would otherwise render frames
    // in software, minutes of work that has nothing to do with the brain's day.
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 20_000);
}

/** Keeps every text the dream fields take, so passing stages can be checked afterwards. */
async function recordDreamFields(page) {
  await page.evaluate(() => {
    window.__dreamSeen = { status: [], stage: [] };
    for (const [key, id] of [['status', 'dream-status'], ['stage', 'dream-stage']]) {
      const el = document.getElementById(id);
      new MutationObserver(() => window.__dreamSeen[key].push(el.textContent))
        .observe(el, { childList: true, characterData: true, subtree: true });
    }
    window.__wokeUp = false;
    window.addEventListener('brain:wakeUp', () => { window.__wokeUp = true; });
  });
}

const seenLabels = (page) => page.evaluate(() => window.__dreamSeen.status.map((t) => t.split(' | ')[0]));

test.describe('a sleep cycle', () => {
  test('dispatching "brain:startSleepCycle" walks N1, N2, N3 and REM in the HUD and the dream shows in the dream sheet', async ({ page }) => {
    const lines = await openApp(page);
    await recordDreamFields(page);
    // In desktop mode the chat service answers nothing, so every stage runs on its local rules.
    expect(await page.evaluate(async () => (await window.__thinkingService?.thinking('梦', {})) ?? '')).toBe('');
    await stopClock(page);
    // The second request arrives while the first cycle dreams and is refused.
    await page.evaluate(() => {
      window.dispatchEvent(new CustomEvent('brain:startSleepCycle', { detail: {} }));
      window.dispatchEvent(new CustomEvent('brain:startSleepCycle', { detail: {} }));
    });

    const status = page.locator('#dream-status');
    await expect(status).toHaveText(/^🌙 N1 \| N1整理完成: 总计\d+条/);
    await expect(page.locator('#dream-stage')).toHaveText('梦境: 🌙 N1');
    await page.clock.fastForward(5000);
    await expect(status).toHaveText(/^🌙 N2 \| N2评估完成/);
    await page.clock.fastForward(3000);
    await expect(status).toHaveText(/^🌌 N3 \| N3深度梦境完成: 巩固\d+条记忆, 生成2个创意梦境片段, 本地创译/);
    await page.clock.fastForward(3000);
    await expect(status).toHaveText(/^⭐ REM \| REM高速梦境完成: 1,000,000次迭代模拟/);
    await expect(page.locator('#dream-stage')).toHaveText('梦境: ✅ 完成');
    await expect(page.locator('#dream-cycle')).toHaveText('周期: 1');
    await expect(page.locator('#dream-rem-info')).toHaveText(/^REM创造: \d+% 未知$/);
    expect(await seenLabels(page)).toEqual(['🌙 N1', '🌙 N2', '🌌 N3', '⭐ REM']);
    expect(lines.filter((l) => l.includes('[Dream] 已经在梦境中'))).toHaveLength(1);
    await page.screenshot({ path: '/tmp/mind-daily-hud.png' });

    await page.clock.resume();
    const lastDream = await page.evaluate(() => window.__dreamEngine.getLastDreamSummary());
    expect(lastDream).toContain('无名的思绪');
    await page.locator('#btn-dream').click();
    await expect(page.locator('#m-sheet')).toHaveClass(/open/);
    await expect(page.locator('#m-sheet-title')).toHaveText('🌙 梦境体验');
    await expect(page.locator('#m-sheet-body .dream-last')).toHaveText(`「${lastDream}」`);
    await expect(page.locator('#m-sheet-body .dream-chip')).toHaveCount(3);
    await expect(page.locator('#m-sheet-body .dream-nights')).toHaveText('梦境夜数: 1');
    await page.screenshot({ path: '/tmp/mind-daily-dream-sheet.png' });

    const log = await page.evaluate(() => window.__dreamEngine.getDreamLog());
    expect(log.map((r) => [r.stage, r.cycle])).toEqual([['N1', 1], ['N2', 1], ['N3', 1], ['REM', 1]]);
  });

  test('the sheet\'s sleep button runs a full sleep that ends with the dream remnant notice', async ({ page }) => {
    await openApp(page);
    await recordDreamFields(page);
    await page.locator('#btn-dream').click();
    await expect(page.locator('#m-sheet-body .dream-last')).toHaveText('尚未做过梦');
    await page.locator('#dream-sleep-now').click();
    await expect(page.locator('#m-sheet')).not.toHaveClass(/open/);
    // Skip the waits between stages and cycles until the brain wakes up.
    await stopClock(page);
    for (let i = 0; i < 40 && !(await page.evaluate(() => window.__wokeUp)); i++) await page.clock.fastForward(2500);

    expect(await seenLabels(page)).toEqual(['🌙 N1', '🌙 N2', '🌌 N3', '⭐ REM', '🌙 N1', '🌙 N2', '🌌 N3', '⭐ REM']);
    expect(await page.evaluate(() => window.__dreamSeen.stage)).toContain('梦境: ⏳ 间隙');
    await expect(page.locator('#dream-cycle')).toHaveText('周期: 2');
    await expect(page.locator('#dream-stage')).toHaveText('梦境: -');
    const notice = page.locator('#error-toast-container .eh-toast', { hasText: '🌙 梦境残留: ' });
    await expect(notice).toHaveText(/^ℹ️ 🌙 梦境残留: 在.{10,}/);
    await expect(notice).toBeVisible();
    // Still on show: its fade-out has not started.
    expect(await notice.evaluate((el) => el.style.opacity)).not.toBe('0');
  });
});

test.describe('the inner monologue', () => {
  test('the button starts thoughts that appear in the HUD without any chat service, and stops them', async ({ page }) => {
    await openApp(page);
    await stopClock(page);
    await page.evaluate(() => {
      window.__thoughts = [];
      window.addEventListener('brain:internalThought', (e) => window.__thoughts.push(e.detail.text));
    });
    const line = page.locator('#stat-monologue');
    await expect(page.locator('#btn-monologue')).not.toHaveAttribute('aria-disabled', 'true');

    await page.locator('#btn-monologue').click({ force: true });
    await expect(page.locator('#btn-monologue')).toHaveClass(/active/);
    await expect(page.locator('#error-toast-container')).toContainText('💭 内心独白已启动');
    await expect.poll(() => page.evaluate(() => window.__thoughts.length)).toBe(1);
    const [first] = await page.evaluate(() => window.__thoughts);
    expect(first.length).toBeGreaterThan(20);
    await expect(line).toHaveText(first.length > 30 ? `${[...first].slice(0, 30).join('')}…` : first);
    await expect(page.locator('#ai-thinking')).toHaveText(first);
    await page.screenshot({ path: '/tmp/mind-daily-monologue.png' });

    await page.clock.fastForward(60_000);
    await expect.poll(() => page.evaluate(() => window.__thoughts.length)).toBe(2);
    const flag = await page.evaluate(() => JSON.parse(localStorage.getItem('veltrix_node_monologue')));
    expect(flag.active).toBe(true);

    await page.locator('#btn-monologue').click({ force: true });
    await expect(line).toHaveText('已停止');
    await expect(page.locator('#btn-monologue')).not.toHaveClass(/active/);
    await page.clock.fastForward(180_000);
    expect(await page.evaluate(() => window.__thoughts.length)).toBe(2);
    expect(await page.evaluate(() => localStorage.getItem('veltrix_node_monologue'))).toBeNull();
  });

  test('a monologue left on starts again with the next visit', async ({ page }) => {
    await openApp(page);
    await page.evaluate(() => localStorage.setItem('veltrix_node_monologue', JSON.stringify({ active: true, savedAt: 1 })));
    await page.reload();
    await page.waitForFunction(() => !!window.__dreamEngine, null, BOOTED);
    await expect(page.locator('#btn-monologue')).toHaveClass(/active/);
    await expect(page.locator('#stat-monologue')).not.toHaveText('—');
  });
});

test.describe('the circadian display', () => {
  test('shows the phase of the page clock with fatigue and energy', async ({ page }) => {
    await asDesktop(page);
    await page.clock.install({ time: new Date(2025, 2, 4, 23, 30) });
    await page.goto('/app.html');
    await expect(page.locator('#circadian-phase')).toHaveText('🌙 轻度睡眠', BOOTED);
    await expect(page.locator('#circadian-phase')).toHaveClass(/cp-lightSleep/);
    await expect(page.locator('#circadian-phase')).toHaveAttribute('title', /^时段: 23:3\d \| 进度: 3\d% \| 下一阶段: 深度睡眠$/);
    await expect(page.locator('#circadian-fatigue')).toHaveText('疲劳: 20%');
    await expect(page.locator('#circadian-energy')).toHaveText('精力: 30%');
  });
});
