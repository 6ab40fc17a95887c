// The AI panel and the emotion display on the real main page: a question streams its answer
// into the panel, the local knowledge answers when the chat service cannot, markup from the
// model stays text, the emotion capsule follows interactions and survives a reload.
// The signed-in part of the page is reached through the boot's test entry (window.__bootTestHooks).
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, expect as baseExpect } from '@playwright/test';
import { asDesktop, collectConsole } from './helpers.js';
import { SERVICE_BINARY, ServiceProcess } from './service-fixture.js';

const SHOTS = process.env.VELTRIX_SHOTS || '/tmp';
const FRONTAL = '额叶是大脑的"CEO"';

test.use({ serviceWorkers: 'block' });
// The main page boots a software-rendered 3D scene first; give a busy machine room.
test.describe.configure({ timeout: 180_000 });
const expect = baseExpect.configure({ timeout: 60_000 });

const sseEvent = (delta) => `data: ${JSON.stringify({ choices: [{ delta }] })}\n\n`;

/**
 * A chat endpoint on loopback. It sends the first `holdAfter` events at once, one write each,
 * then holds the stream open until the test calls release(), and sends the rest.
 */
async function startHeldChat(events, holdAfter) {
  let release;
  const released = new Promise((r) => {
    release = r;
  });
  const server = createServer((req, res) => {
    req.resume();
    req.on('end', async () => {
      res.writeHead(200, { 'Content-Type': 'text/event-stream; charset=utf-8', 'Cache-Control': 'no-cache' });
      for (let i = 0; i < events.length; i++) {
        if (i === holdAfter) await released;
        res.write(events[i]);
        await new Promise((r) => setTimeout(r, 50));
      }
      res.end();
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${server.address().port}/api/deepseek/chat`,
    release: () => release(),
    close: () => new Promise((r) => {
      release();
      server.closeAllConnections();
      server.close(r);
    }),
  };
}

/** Opens the main page and starts the signed-in mind (emotion engine, its displays and the AI panel). */
async function openMind(page, { desktop = false, base = '' } = {}) {
  if (desktop) await asDesktop(page);
  await page.addInitScript(() => {
    window.__bootTestHooks = {};
  });
  const lines = collectConsole(page);
  await page.goto(`${base}/app.html`, { waitUntil: 'domcontentloaded', timeout: 120_000 });
  await page.waitForFunction(() => window.__bootTestHooks?.mind && window.__bootTestHooks?.panels && window.__thinkingService, null, { timeout: 120_000 });
  const started = await page.evaluate(async () => {
    const result = await window.__bootTestHooks.mind.startSignedInMind();
    window.__closeAuth?.(); // the sign-in dialog of the gate would cover the page
    window.__bootTestHooks.panels.openPanel('ai-panel');
    return result;
  });
  await expect(page.locator('#ai-panel')).toHaveClass(/active/);
  return { lines, started };
}

async function ask(page, question) {
  await page.locator('#ai-input').fill(question);
  await page.locator('#ai-input').press('Enter');
}

const lastAnswer = (page) => page.locator('#ai-messages .ai-msg.ai').last();

test.describe('the AI panel', () => {
  test('a question streams its answer into the panel piece by piece, then the answer settles with a read-aloud button', async ({ page }) => {
    const pieces = ['额叶', '是大脑的', '指挥中心，', '负责计划与决策。'];
    const chat = await startHeldChat([...pieces.map((p) => sseEvent({ content: p })), 'data: [DONE]\n\n'], 2);
    try {
      await page.route('**/api/deepseek/chat', (route) => route.continue({ url: chat.url }));
      await openMind(page);
      await ask(page, '额叶做什么？');
      await expect(page.locator('#ai-messages .ai-msg.user')).toHaveText('额叶做什么？');
      await expect(page.locator('#ai-input')).toHaveValue('');
      const answer = lastAnswer(page);
      // The first two pieces are out and the service holds the rest: the answer is still streaming.
      await expect(answer.locator('.ai-msg-text')).toHaveText('额叶是大脑的');
      await expect(answer).toHaveClass(/streaming/);
      await expect(answer.locator('.stream-cursor')).toHaveText('▍');
      await page.screenshot({ path: `${SHOTS}/mind-dialogue-streaming.png` });
      chat.release();
      await expect(answer.locator('.ai-msg-text')).toHaveText(pieces.join(''));
      await expect(answer).not.toHaveClass(/streaming/);
      await expect(answer.locator('.stream-cursor')).toHaveCount(0);
      await expect(answer.locator('.speak-btn')).toHaveAttribute('title', '朗读');
      await page.screenshot({ path: `${SHOTS}/mind-dialogue-answer.png` });
    } finally {
      await chat.close();
    }
  });

  test('with the chat endpoint unavailable the local knowledge answers', async ({ page }) => {
    await page.route('**/api/deepseek/chat', (route) => route.fulfill({ status: 503, contentType: 'application/json', body: '{"error":"服务维护中"}' }));
    const { lines } = await openMind(page);
    await ask(page, '额叶有什么功能？');
    await expect(lastAnswer(page).locator('.ai-msg-text')).toContainText(FRONTAL);
    await expect(lastAnswer(page)).not.toHaveClass(/streaming/);
    expect(lines.some((l) => l.includes('[AI] DeepSeek 调用失败，回退到本地引擎:'))).toBe(true);
  });

  test('in desktop mode, where every service call is answered offline, the local knowledge answers', async ({ page }) => {
    await openMind(page, { desktop: true });
    await ask(page, '多巴胺是怎么工作的？');
    await expect(lastAnswer(page).locator('.ai-msg-text')).toContainText('多巴胺是"期待与奖赏"的信使');
    await expect(page.locator('#ai-messages .ai-msg.ai')).toHaveCount(1);
  });

  test('markup in a chat answer and in the question is shown as text and never runs', async ({ page }) => {
    const evil = '<img src=x onerror="window.__xss=1"><b>粗体</b>&amp;';
    await page.route('**/api/deepseek/chat', (route) =>
      route.fulfill({ status: 200, contentType: 'text/event-stream', body: `${sseEvent({ content: evil })}data: [DONE]\n\n` }));
    await openMind(page);
    await ask(page, '<script>window.__xss=2</script>你好');
    const answer = lastAnswer(page);
    await expect(answer.locator('.ai-msg-text')).toHaveText(evil);
    await expect(page.locator('#ai-messages .ai-msg.user')).toHaveText('<script>window.__xss=2</script>你好');
    expect(await page.locator('#ai-messages img, #ai-messages b, #ai-messages script').count()).toBe(0);
    expect(await page.evaluate(() => window.__xss)).toBeUndefined();
  });

  test('a second question while the first is still streaming gets the unavailable notice and leaves the first alone', async ({ page }) => {
    const chat = await startHeldChat([sseEvent({ content: '第一个' }), sseEvent({ content: '答案' }), 'data: [DONE]\n\n'], 1);
    try {
      await page.route('**/api/deepseek/chat', (route) => route.continue({ url: chat.url }));
      await openMind(page);
      await ask(page, '第一个问题');
      await expect(lastAnswer(page).locator('.ai-msg-text')).toHaveText('第一个');
      await ask(page, '第二个问题');
      const answers = page.locator('#ai-messages .ai-msg.ai');
      await expect(answers.nth(1).locator('.ai-msg-text')).toHaveText('抱歉，AI 暂时不可用，已切换到本地模式。');
      await expect(answers.nth(1)).not.toHaveClass(/streaming/);
      await expect(answers.nth(0)).toHaveClass(/streaming/);
      chat.release();
      await expect(answers.nth(0).locator('.ai-msg-text')).toHaveText('第一个答案');
      await expect(answers.nth(0)).not.toHaveClass(/streaming/);
    } finally {
      await chat.close();
    }
  });

  test('the thinking and auto-read toggles show their state', async ({ page }) => {
    await openMind(page, { desktop: true });
    const thinking = page.locator('#btn-thinking-toggle');
    const tts = page.locator('#btn-tts-toggle');
    await expect(thinking).toHaveAttribute('title', '思维链已关闭');
    await thinking.click();
    await expect(thinking).toHaveAttribute('title', '思维链已开启');
    // The inline colour (the computed one is mid-transition until the next rendered frame).
    expect(await thinking.evaluate((el) => el.style.backgroundColor)).toBe('rgba(0, 150, 255, 0.2)');
    await expect(tts).toHaveAttribute('title', '自动朗读已开启');
    await tts.click();
    await expect(tts).toHaveAttribute('title', '自动朗读已关闭');
    await expect(tts).toHaveClass(/muted/);
  });
});

test.describe('the emotion display', () => {
  test('the capsule in the HUD changes after an interaction and the avatar joins the scene', async ({ page }) => {
    await openMind(page, { desktop: true });
    await page.evaluate(() => window.__bootTestHooks.panels.closeAllPanels());
    const label = page.locator('#hud-panel #emotion-indicator #emotion-label');
    await expect(label).toHaveText('平静');
    await expect(page.locator('#emotion-emoji')).toHaveText('😌');
    expect(await page.evaluate(() => !!window.__brain.scene.getObjectByName('emotionAvatar'))).toBe(true);
    // A set emotion lasts only the frames it takes the chemistry to pull it back: keep every label shown.
    await page.evaluate(() => {
      window.__labels = [];
      const el = document.getElementById('emotion-label');
      new MutationObserver(() => window.__labels.push([el.textContent, el.style.color, document.getElementById('emotion-emoji').textContent]))
        .observe(el, { childList: true, characterData: true, subtree: true });
      window.__emotionEngine.handleInteraction('user_happy');
    });
    await expect.poll(() => page.evaluate(() => window.__labels[0]), { timeout: 60_000 }).toEqual(['开心', 'rgb(255, 215, 0)', '😊']);
    await expect(label).toHaveText('平静', { timeout: 60_000 });
    await page.screenshot({ path: `${SHOTS}/mind-emotion-hud.png` });
    // A close look at the avatar where the camera shows it.
    const at = await page.evaluate(() => {
      const b = window.__brain;
      const p = b.scene.getObjectByName('emotionAvatar').getWorldPosition(b.camera.position.clone()).project(b.camera);
      const r = b.renderer.domElement.getBoundingClientRect();
      return { x: r.left + ((p.x + 1) / 2) * r.width, y: r.top + ((1 - p.y) / 2) * r.height };
    });
    await page.screenshot({ path: `${SHOTS}/mind-emotion-avatar.png`, clip: { x: Math.max(0, at.x - 60), y: Math.max(0, at.y - 45), width: 120, height: 90 } });
  });

  test('the emotion engine\'s tally is kept across a reload', async ({ page }) => {
    const first = await openMind(page, { desktop: true });
    expect(first.started.restored).toBe(false);
    await page.evaluate(() => {
      for (let i = 0; i < 6; i++) window.__emotionEngine.handleInteraction('user_positive_feedback');
    });
    await page.reload({ waitUntil: 'domcontentloaded', timeout: 120_000 });
    await page.waitForFunction(() => window.__bootTestHooks?.mind, null, { timeout: 120_000 });
    const after = await page.evaluate(async () => {
      const result = await window.__bootTestHooks.mind.startSignedInMind();
      return { ...result, summary: window.__emotionEngine.getPersonalitySummary() };
    });
    expect(after.restored).toBe(true);
    expect(after.summary).toMatchObject({ personality: 'positive', interactions: 6 });
  });
});

// The web build's own local service, when it has been built: the page is served by it and
// the chat endpoint answers in the model service's stream format.
test.describe('against the local online service', () => {
  test.skip(!existsSync(SERVICE_BINARY), `local service not built (${SERVICE_BINARY})`);
  let service;
  let base;

  test.beforeAll(async () => {
    service = new ServiceProcess(mkdtempSync(join(tmpdir(), 'veltrix-mind-')));
    await service.start();
    base = service.url;
  });
  test.afterAll(async () => {
    await service?.stop();
    if (service) rmSync(service.dataDir, { recursive: true, force: true });
  });

  test('a question is answered by the service\'s stream and shown as text', async ({ page }) => {
    await openMind(page, { base });
    await page.evaluate(() => {
      window.__streamingTexts = [];
      new MutationObserver(() => {
        const msg = [...document.querySelectorAll('#ai-messages .ai-msg.ai')].pop();
        if (msg?.classList.contains('streaming')) window.__streamingTexts.push(msg.querySelector('.ai-msg-text').textContent);
      }).observe(document.getElementById('ai-messages'), { childList: true, subtree: true, characterData: true });
    });
    await ask(page, '<b>你好</b>，服务');
    const text = lastAnswer(page).locator('.ai-msg-text');
    await expect(text).toContainText('你刚才说：「<b>你好</b>，服务');
    await expect(lastAnswer(page)).not.toHaveClass(/streaming/);
    // The answer grew in several steps while it was streaming.
    const steps = await page.evaluate(() => [...new Set(window.__streamingTexts)].filter(Boolean));
    expect(steps.length).toBeGreaterThan(2);
    expect(steps[0].startsWith('（本地')).toBe(true);
    expect(await page.locator('#ai-messages b').count()).toBe(0);
    await page.screenshot({ path: `${SHOTS}/mind-dialogue-service.png` });
  });
});
