// The signed-in road end to end against the real local service: a new user registers in the
// main page's dialog, and the boot goes on past the gate to the emotion system, the AI panel
// and the visit counter, as a person using the web build meets them.
import { test, expect } from './service-fixture.js';
import { collectConsole } from './helpers.js';

test.describe.configure({ timeout: 360_000 });
const SHOTS = process.env.VELTRIX_SHOTS || '/tmp';

// The software-rendered page can draw well under one frame per second: clicks are dispatched.
const tap = (page, selector) => page.locator(selector).dispatchEvent('click');

async function registerNewUser(page, email) {
  await expect(page.locator('#auth-modal-overlay')).toBeVisible({ timeout: 150_000 });
  await tap(page, '.auth-tab-btn[data-tab="register"]');
  await page.fill('#auth-email', email);
  await page.fill('#auth-password', 'secret-123');
  await tap(page, '#auth-submit');
  await expect(page.locator('#auth-modal-overlay')).toHaveCount(0, { timeout: 60_000 });
}

test('after registering, the emotion system, the AI panel and the visit counter run for the signed-in user', async ({ page }) => {
  const lines = collectConsole(page);
  await page.goto('/app.html');
  await registerNewUser(page, 'ada@example.test');

  // Steps 42 to 45: the brain, its emotion engine with display and avatar, then the panels.
  await expect.poll(() => page.evaluate(() => !!window.__emotionEngine && window.__emotionEngine === window.__brainInstance?.emotion), { timeout: 150_000 }).toBe(true);
  await expect(page.locator('#emotion-label')).toHaveText('平静', { timeout: 60_000 });
  await expect.poll(() => page.evaluate(() => !!window.__brain.scene.getObjectByName('emotionAvatar')), { timeout: 60_000 }).toBe(true);
  await expect(page.locator('#visit-count')).toHaveText('👁 1');
  await expect(page.locator('#btn-ai')).not.toHaveAttribute('aria-disabled', 'true');
  expect(lines.filter((l) => l.includes('[Init]'))).toEqual([]);

  // A question streams its answer from the service's chat stand-in, which echoes the question.
  await tap(page, '#btn-ai');
  await expect(page.locator('#ai-panel')).toHaveClass(/active/);
  const before = await page.evaluate(() => window.__emotionEngine.longTermMemory.totalInteractions);
  await page.locator('#ai-input').fill('你好，请介绍一下海马体 <b>记忆</b>');
  await page.locator('#ai-input').press('Enter');
  const answer = page.locator('#ai-messages .ai-msg.ai').last();
  await expect(answer.locator('.ai-msg-text')).toContainText('海马体 <b>记忆</b>', { timeout: 60_000 });
  await expect(answer).not.toHaveClass(/streaming/, { timeout: 60_000 });
  expect(await page.locator('#ai-messages b').count()).toBe(0);
  // The answer reaches the emotion engine through the bridge.
  await expect.poll(() => page.evaluate(() => window.__emotionEngine.longTermMemory.totalInteractions), { timeout: 30_000 }).toBeGreaterThan(before);
  expect(lines.some((l) => l.includes('[Bridge: AI→情感]'))).toBe(true);
  await page.screenshot({ path: `${SHOTS}/signed-in-ai.png` });
});
