// Lets a page test load the page-side plumbing modules straight from web/src (plain ES
// modules with relative imports), whether or not the main module has wired them yet.
import { readFile } from 'node:fs/promises';
import { resolve, sep } from 'node:path';

const SRC = resolve(import.meta.dirname, '..', 'src');
export const HARNESS_PATH = '/__plumbing-harness.html';

/** Serves web/src under /__src/ on the page's own origin. */
export async function serveSource(page) {
  await page.route('**/__src/**', async (route) => {
    const path = decodeURIComponent(new URL(route.request().url()).pathname.slice('/__src/'.length));
    const file = resolve(SRC, path);
    if (!file.startsWith(SRC + sep)) return route.fulfill({ status: 403, body: '' });
    try {
      return route.fulfill({ status: 200, contentType: 'text/javascript; charset=utf-8', body: await readFile(file) });
    } catch {
      return route.fulfill({ status: 404, body: '' });
    }
  });
}

/**
 * A bare page with the error centre started and the update notice loaded, exposed
 * as window.__errorCenter and window.__updateNotice.
 */
export async function openHarness(page) {
  await serveSource(page);
  await page.route(`**${HARNESS_PATH}`, (route) =>
    route.fulfill({
      status: 200,
      contentType: 'text/html; charset=utf-8',
      body: `<!doctype html><html lang="zh-CN"><head><meta charset="UTF-8"><title>harness</title>
<style>body{margin:0;height:100vh;background:radial-gradient(ellipse at center,#141432 0%,#07070e 70%);color:#dfe6ff;
font-family:"WenQuanYi Zen Hei","Noto Sans CJK SC",sans-serif}</style></head><body>
<script type="module">
import * as errorCenter from '/__src/service/error-center/index.js';
import * as updateNotice from '/__src/main/update-notice.js';
window.__errorCenter = errorCenter;
window.__updateNotice = updateNotice;
errorCenter.initErrorHandler();
document.body.dataset.ready = '1';
</script></body></html>`,
    }),
  );
  await page.goto(HARNESS_PATH);
  await page.waitForSelector('body[data-ready="1"]', { state: 'attached' });
}

/**
 * Keeps app.html's main module (the 3D boot) from loading: these tests look only at the
 * page's own scripts, and the boot on a software GPU costs tens of seconds per load.
 */
export async function withoutMainModule(page) {
  await page.route(/\/assets\/app-[^/]+\.js$/, (route) => route.abort());
}

/** Makes sure app.html has the update notice's window.__hotUpdate (the main module may not load it yet). */
export async function ensureHotUpdate(page) {
  await page.waitForLoadState('load');
  const present = await page.evaluate(() => Boolean(window.__hotUpdate));
  if (present) return;
  await page.addScriptTag({ type: 'module', content: "import '/__src/main/update-notice.js';" });
  await page.waitForFunction(() => Boolean(window.__hotUpdate));
}

/** Records every alert/confirm text and accepts it. */
export function collectDialogs(page) {
  const texts = [];
  page.on('dialog', (dialog) => {
    texts.push(dialog.message());
    dialog.accept().catch(() => {});
  });
  return texts;
}
