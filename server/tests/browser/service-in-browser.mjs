// Checks the service where a person meets it: Debian's Chromium loads the built pages from the
// service; the page's sign-in dialog shows a refused sign-in and completes a registration; then,
// inside the page, a second account signs up, reads the user back, streams a chat answer through
// fetch's body reader (as the pages do) and joins the hub over WebSocket. Writes a screenshot.
// Usage: node service-in-browser.mjs SERVICE_BINARY PAGES_DIR SCREENSHOT_FILE
// Exit 0: all held; 1: a check failed; 77: skipped (no Chromium or no built pages).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [binary, pagesDir, screenshot] = process.argv.slice(2);
const chromiumPath = '/usr/bin/chromium';
if (!existsSync(chromiumPath) || !existsSync(join(pagesDir, 'app.html'))) {
  console.log('skipped: needs /usr/bin/chromium and built pages (cd web && npx vite build)');
  process.exit(77);
}
const require = createRequire(new URL('../../../web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const dataDir = mkdtempSync(join(tmpdir(), 'veltrix-service-browser-'));
const service = spawn(binary, ['--port', '0', '--data', join(dataDir, 'data'), '--pages', pagesDir,
  '--chat-delay-ms', '25'], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve, reject) => {
  let seen = '';
  const timer = setTimeout(() => reject(new Error(`service did not start: ${seen}`)), 30000);
  service.stdout.on('data', (chunk) => {
    seen += chunk;
    const m = seen.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
    if (m) { clearTimeout(timer); resolve(m[1]); }
  });
});

const failures = [];
const check = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failures.push(what); };

const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.setDefaultTimeout(120000);  // software WebGL on a busy machine is slow
  const badScripts = [];
  page.on('response', (r) => {
    const type = r.request().resourceType();
    if ((type === 'script' || type === 'stylesheet') && r.status() !== 200) badScripts.push(`${r.status()} ${r.url()}`);
  });
  const response = await page.goto(`${base}/app.html`, { waitUntil: 'load', timeout: 180000 });
  check(response.status() === 200 && response.headers()['content-type'].startsWith('text/html'), 'app.html is served as a page');
  check(badScripts.length === 0, `every script and style sheet loads (${badScripts.join(', ') || 'none failed'})`);

  // The sign-in dialog, as a person uses it: a wrong password shows the service's error, then a
  // registration signs in and the top bar shows the new user.
  await page.waitForSelector('#auth-email', { timeout: 120000 });
  await page.fill('#auth-email', 'nobody@example.com');
  await page.fill('#auth-password', 'wrong-pass');
  await page.click('#auth-submit');
  await page.waitForSelector('#auth-error:not([hidden])', { timeout: 60000 });
  const refused = await page.textContent('#auth-error');
  check(refused === '邮箱或密码错误', `a wrong password shows the service's error (${refused})`);
  await page.click('.auth-tab-btn[data-tab="register"]');
  await page.fill('#auth-username', '小明');
  await page.fill('#auth-email', 'dialog@example.com');
  await page.fill('#auth-password', 'dialog-pass');
  await page.click('#auth-submit');
  // The dialog closes itself soon after the success line shows: read it from the element found.
  const success = await page.waitForSelector('#auth-success:not([hidden])', { timeout: 60000 });
  check((await success.textContent()) === '🎉 注册成功！', 'registering in the dialog succeeds');
  await page.waitForSelector('#auth-modal-overlay', { state: 'detached', timeout: 60000 });
  const signedIn = await page.evaluate(async () => {
    const token = localStorage.getItem('veltrix_token') || '';
    const me = await fetch('/api/auth/me', { headers: { Authorization: `Bearer ${token}` } }).then((r) => r.json());
    return { current: window.__VELTRIX_USER__?.username, stored: me.user?.username };
  });
  check(signedIn.current === '小明' && signedIn.stored === '小明',
    `the page is signed in as the new user and its stored token reads it back (${signedIn.current}, ${signedIn.stored})`);

  const result = await page.evaluate(async () => {
    const json = (r) => r.json();
    const reg = await fetch('/api/auth/register', { method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: 'browser@example.com', password: 'browser-pass', username: '浏览器' }) }).then(json);
    const me = await fetch('/api/auth/me', { headers: { Authorization: `Bearer ${reg.token}` } }).then(json);

    // The streaming read, the way the chat client does it.
    const started = performance.now();
    const res = await fetch('/api/deepseek/chat', { method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ messages: [{ role: 'user', content: '额叶有什么功能？' }], stream: true, thinking: true,
        reasoning_effort: 'medium', temperature: 0.7, max_tokens: 4096 }) });
    const reader = res.body.getReader();
    const decoder = new TextDecoder();
    let buffer = '', content = '', reasoning = '', done = false, reads = 0, firstRead = 0, lastRead = 0;
    while (!done) {
      const { value, done: ended } = await reader.read();
      if (ended) break;
      reads += 1;
      lastRead = performance.now() - started;
      if (reads === 1) firstRead = lastRead;
      buffer += decoder.decode(value, { stream: true });
      const lines = buffer.split('\n');
      buffer = lines.pop();
      for (const raw of lines) {
        const line = raw.trim();
        if (!line || line.startsWith(':')) continue;
        if (line === 'data: [DONE]') { done = true; break; }
        if (!line.startsWith('data: ')) continue;
        const delta = JSON.parse(line.slice(6)).choices[0].delta;
        if (delta.reasoning_content) reasoning += delta.reasoning_content;
        else if (delta.content) content += delta.content;
      }
    }

    const hub = await new Promise((resolve) => {
      const ws = new WebSocket(`ws://${location.host}/ws`);
      ws.onopen = () => ws.send(JSON.stringify({ type: 'auth', token: reg.token, device: { name: 'Linux Desktop', ua: navigator.userAgent.slice(0, 100), platform: 'web' } }));
      ws.onmessage = (e) => { resolve(JSON.parse(e.data)); ws.close(); };
      ws.onerror = () => resolve({ type: 'socket error' });
      setTimeout(() => resolve({ type: 'timeout' }), 10000);
    });
    return { token: reg.token, user: me.user, status: res.status, type: res.headers.get('content-type'),
      content, reasoning, done, reads, spread: lastRead - firstRead, hub };
  });
  check(typeof result.token === 'string' && result.token.length >= 32, 'registration gives a token');
  check(result.user && result.user.username === '浏览器', 'the token reads the user back');
  check(result.type === 'text/event-stream; charset=utf-8', 'the chat stream is an event stream');
  check(result.done, 'the stream ends with data: [DONE]');
  check(result.content.includes('额叶有什么功能？') && result.reasoning.length > 0, 'reasoning and answer text arrive');
  check(result.reads >= 2 && result.spread > 200, `the answer arrives piece by piece (${result.reads} reads over ${Math.round(result.spread)} ms)`);
  check(result.hub.type === 'auth_ok' && result.hub.branches.length === 1, `the hub accepts the page's token (${result.hub.type})`);
  // WebGL on a software renderer is slow to draw on a busy machine: give the picture time.
  await page.screenshot({ path: screenshot, timeout: 180000 });
} finally {
  await browser.close();
  service.kill('SIGTERM');
  rmSync(dataDir, { recursive: true, force: true });
}
process.exit(failures.length ? 1 : 0);
