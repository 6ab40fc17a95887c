// The digital brain's day on the real main page in desktop mode: a sleep cycle with its
// stages in the HUD and its dream in the dream sheet, and the inner monologue button.
import { test, expect } from '@playwright/test';
import { asDesktop, collectConsole } from './helpers.js';

test.use({ serviceWorkers: 'block' });
// The page renders its 3D brain in software; on a busy machine the boot alone can take a minute.
test.setTimeout(300_000);
test.describe.configure({ timeout: 300_000 });
const BOOTED = { timeout: 200_000 };

// Clicks are forced: with the page clock stopped, animation frames stop too, and the
// "stable" wait of a normal click would wait for frames that never come.

/**
 * Opens the main page in desktop mode and, once the boot is through, stops its clock: from
 * then on time moves only when the test jumps it forward, however slow the machine is.
 */
async function openApp(page) {
  await asDesktop(page);
  await page.clock.install();
  const lines = collectConsole(page);
  await page.goto('/app.html');
  await page.waitForFunction(() => window.__IS_DESKTOP__ === true && !!window.__dreamEngine, null, BOOTED);
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 20_000);
  // Desktop mode stops at the sign-in dialog; it is closed so the toolbar can be clicked.
  await page.waitForSelector('#auth-modal-overlay', { state: 'attached', timeout: 60_000 }).catch(() => {});
  await page.evaluate(() => window.__closeAuth?.());
  await expect(page.locator('#auth-modal-overlay')).toHaveCount(0);
  return lines;
}

/** Keeps every text "dream-status" takes, so passing stages can be checked afterwards. */
async function recordDreamStatus(page) {
  await page.evaluate(() => {
    const el = document.getElementById('dream-status');
    window.__dreamStatusSeen = [];
    new MutationObserver(() => window.__dreamStatusSeen.push(el.textContent))
      .observe(el, { childList: true, characterData: true, subtree: true });
  });
}

test.describe('a sleep cycle', () => {
  test('dispatching "brain:startSleepCycle" walks N1, N2, N3 and REM in the HUD and the dream shows in the dream sheet', async ({ page }) => {
    const lines = await openApp(page);
    await recordDreamStatus(page);
    // In desktop mode the chat service answers nothing, so every stage runs on its local rules.
    expect(await page.evaluate(async () => (await window.__thinkingService?.thinking('梦', {})) ?? '')).toBe('');
    await page.evaluate(() => window.dispatchEvent(new CustomEvent('brain:startSleepCycle', { detail: {} })));

    const status = page.locator('#dream-status');
    await expect(status).toHaveText(/^🌙 N1 \| N1整理完成: 总计\d+条/);
    await expect(page.locator('#dream-stage')).toHaveText('梦境: 🌙 N1');
    // A second request while dreaming is refused.
    await page.evaluate(() => window.dispatchEvent(new CustomEvent('brain:startSleepCycle', { detail: {} })));
    await page.clock.fastForward(5000);
    await expect(status).toHaveText(/^🌙 N2 \| N2评估完成/);
    await page.clock.fastForward(3000);
    await expect(status).toHaveText(/^🌌 N3 \| N3深度梦境完成: 巩固\d+条记忆, 生成2个创意梦境片段, 本地创译/);
    await page.clock.fastForward(3000);
    await expect(status).toHaveText(/^⭐ REM \| REM高速梦境完成: 1,000,000次迭代模拟/);
    await expect(page.locator('#dream-stage')).toHaveText('梦境: ✅ 完成');
    await expect(page.locator('#dream-cycle')).toHaveText('周期: 1');
    await expect(page.locator('#dream-rem-info')).toHaveText(/^REM创造: \d+% 未知$/);

    const seen = await page.evaluate(() => window.__dreamStatusSeen.map((t) => t.split(' | ')[0]));
    expect(seen).toEqual(['🌙 N1', '🌙 N2', '🌌 N3', '⭐ REM']);
    expect(lines.filter((l) => l.includes('[Dream] 已经在梦境中'))).toHaveLength(1);
    await page.screenshot({ path: '/tmp/mind-daily-hud.png' });

    const lastDream = await page.evaluate(() => window.__dreamEngine.getLastDreamSummary());
    expect(lastDream).toContain('无名的思绪');
    await page.locator('#btn-dream').click({ force: true });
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
    await page.locator('#btn-dream').click({ force: true });
    await expect(page.locator('#m-sheet-body .dream-last')).toHaveText('尚未做过梦');
    await page.locator('#dream-sleep-now').click({ force: true });
    await expect(page.locator('#m-sheet')).not.toHaveClass(/open/);
    const status = page.locator('#dream-status');
    for (const cycle of [1, 2]) {
      await expect(page.locator('#dream-cycle')).toHaveText(`周期: ${cycle}`);
      await expect(status).toHaveText(/^🌙 N1/);
      await page.clock.fastForward(5000);
      await expect(status).toHaveText(/^🌙 N2/);
      await page.clock.fastForward(3000);
      await expect(status).toHaveText(/^🌌 N3/);
      await page.clock.fastForward(3000);
      await expect(status).toHaveText(/^⭐ REM/);
      if (cycle === 1) {
        await expect(page.locator('#dream-stage')).toHaveText('梦境: ⏳ 间隙');
        await page.clock.fastForward(3000);
      }
    }
    await expect(page.locator('#dream-stage')).toHaveText('梦境: -');
    // Let the notice's fade-in run before looking at it.
    await page.clock.resume();
    await expect(page.locator('#error-toast-container .eh-toast', { hasText: '🌙 梦境残留: ' })).toHaveCSS('opacity', '1');
    await page.screenshot({ path: '/tmp/mind-daily-wake.png' });
  });
});

test.describe('the inner monologue', () => {
  test('the button starts thoughts that appear in the HUD without any chat service, and stops them', async ({ page }) => {
    await openApp(page);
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
    await page.clock.resume();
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
