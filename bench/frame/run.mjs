// Frame benchmark of the main page: CPU time per frame of the boot's per-frame hook and
// of the render loop's own work (everything in a frame except the frame hooks), median
// and p95 over 600 frames as a share of a 60 Hz frame (16.7 ms); and the time from
// navigation to the facade's "ready" and to the lazy queue's closing "[LazyInit] ✅" line.
//
//   node bench/frame/run.mjs [--frames 600] [--width 1280] [--height 800] [--skip-build]
//
// Builds the pages into a temporary folder, serves them on 127.0.0.1, and drives Debian's
// Chromium (software WebGL) in desktop mode. The page records timings only because the
// bench sets window.__frameProbe before the page's scripts run.
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '../../web');
const args = Object.fromEntries(
  process.argv.slice(2).reduce((acc, a, i, all) => {
    if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : true]);
    return acc;
  }, []),
);
const FRAMES = Number(args.frames || 600);
const WARMUP = 60;
const WIDTH = Number(args.width || 1280);
const HEIGHT = Number(args.height || 800);
const FRAME_BUDGET_MS = 1000 / 60;

const require = createRequire(join(webDir, 'package.json'));
const playwright = await import(require.resolve('playwright-core'));
const chromium = playwright.chromium ?? playwright.default.chromium;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

function serve(root) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = resolve(root, `.${path === '/' ? '/index.html' : path}`);
    try {
      if (!file.startsWith(root) || !statSync(file).isFile()) throw new Error('missing');
      // Cross-origin isolation gives the page fine-grained performance.now() (5 µs, not 100 µs).
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
      });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

function quantile(sorted, q) {
  if (sorted.length === 0) return NaN;
  const i = Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1));
  return sorted[i];
}

function summarise(label, values) {
  const sorted = Float64Array.from(values).sort();
  const mean = sorted.reduce((a, b) => a + b, 0) / Math.max(1, sorted.length);
  const med = quantile(sorted, 0.5);
  const p95 = quantile(sorted, 0.95);
  const pct = (ms) => ((ms / FRAME_BUDGET_MS) * 100).toFixed(2);
  return `${label.padEnd(36)} median ${med.toFixed(3)} ms (${pct(med)} %)   p95 ${p95.toFixed(3)} ms (${pct(p95)} %)   mean ${mean.toFixed(3)} ms`;
}

const outDir = mkdtempSync(join(tmpdir(), 'veltrix-frame-bench-'));
let server;
let browser;
try {
  if (!args['skip-build']) {
    execFileSync('npx', ['vite', 'build', '--outDir', outDir, '--emptyOutDir', '--logLevel', 'error'], { cwd: webDir, stdio: 'inherit' });
  }
  server = await serve(args['skip-build'] ? join(webDir, 'dist') : outDir);
  const port = server.address().port;
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const page = await browser.newPage({ viewport: { width: WIDTH, height: HEIGHT } });
  await page.addInitScript((size) => {
    window.__DESKTOP_HOST__ = {};
    window.__frameProbe = { size };
    window.__benchMarks = {};
    // The facade is published as window.__brain: note when it reports "ready".
    let brain;
    Object.defineProperty(window, '__brain', {
      configurable: true,
      get: () => brain,
      set: (value) => {
        brain = value;
        value.on('ready', () => {
          window.__benchMarks.ready = performance.now();
        });
      },
    });
    const log = console.log;
    console.log = function (...parts) {
      if (typeof parts[0] === 'string' && parts[0].startsWith('[LazyInit] ✅')) window.__benchMarks.lazy = performance.now();
      return log.apply(this, parts);
    };
  }, FRAMES);
  await page.goto(`http://127.0.0.1:${port}/app.html`, { waitUntil: 'domcontentloaded', timeout: 300_000 });
  await page.waitForFunction(() => window.__benchMarks.lazy, null, { timeout: 300_000, polling: 500 });
  const started = Date.now();
  const startCount = await page.evaluate(() => window.__frameProbe.count);
  for (;;) {
    const count = await page.evaluate(() => window.__frameProbe.count);
    if (count >= FRAMES + WARMUP) break;
    process.stderr.write(`\r${count} / ${FRAMES + WARMUP} frames`);
    await new Promise((r) => setTimeout(r, 5000));
  }
  process.stderr.write('\n');
  const seconds = (Date.now() - started) / 1000;
  const sampled = (await page.evaluate(() => window.__frameProbe.count)) - startCount;
  const result = await page.evaluate(() => {
    const p = window.__frameProbe;
    const last = (arr, count) => {
      const n = Math.min(count, p.size);
      const out = [];
      for (let k = count - n; k < count; k++) out.push(arr[k % p.size]);
      return out;
    };
    return {
      loop: last(p.loopMs, p.count),
      hooks: last(p.hooksMs, p.count),
      boot: last(p.bootHookMs, p.bootHookCount),
      marks: window.__benchMarks,
      tier: window.__brain.config.performance.currentTier,
      neurons: window.__brain.getStats().neuronCount,
      isolated: window.crossOriginIsolated === true,
    };
  });
  console.log(`Veltrix frame benchmark: ${WIDTH} x ${HEIGHT}, Chromium with software WebGL, last ${result.loop.length} frames`);
  console.log(`(about ${(sampled / Math.max(seconds, 0.001)).toFixed(2)} frames/s while sampling; quality tier "${result.tier}", ${result.neurons} neurons)`);
  console.log(summarise("boot's per-frame hook", result.boot));
  console.log(summarise('all frame hooks', result.hooks));
  console.log(summarise("render loop's own work (incl. draw)", result.loop));
  console.log(`timer resolution: ${result.isolated ? 'fine (cross-origin isolated)' : 'coarse (100 µs)'}`);
  console.log(`navigation -> "ready"                 ${result.marks.ready.toFixed(0)} ms`);
  console.log(`navigation -> "[LazyInit] ✅"          ${result.marks.lazy.toFixed(0)} ms`);
} finally {
  await browser?.close();
  server?.close();
  rmSync(outDir, { recursive: true, force: true });
}
