// Neuron and connectome frame cost: for each neuron density (0.3, 0.5, 1.0) and each cloud
// level (macro, meso, micro, nano) with the connectome shown and the signal demo running,
// the CPU time per frame of the brain's per-frame work (region neurons, clouds, connectome,
// signal pulses) — median and p95 of 100-frame means — and the draw calls, points and
// triangles of one scene render (renderer.info, without the bloom passes).
//
//   node bench/frame/neurons.mjs [--frames 3000] [--dist /path/to/built/pages]
//
// Builds the pages into a temporary folder unless --dist is given, serves them on
// 127.0.0.1 and drives Debian's Chromium (software WebGL) in desktop mode. Figures depend
// on the machine and its load; they are printed, never checked.
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '../../web');
const argv = process.argv.slice(2);
const arg = (name, fallback) => {
  const i = argv.indexOf(`--${name}`);
  return i >= 0 && argv[i + 1] ? argv[i + 1] : fallback;
};
const FRAMES = Number(arg("frames", 3000));
const require = createRequire(join(webDir, 'package.json'));
const playwright = await import(require.resolve('playwright-core'));
const chromium = playwright.chromium ?? playwright.default.chromium;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.svg': 'image/svg+xml' };

function serve(root) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = resolve(root, `.${path === '/' ? '/index.html' : path}`);
    try {
      if (!file.startsWith(root) || !statSync(file).isFile()) throw new Error('missing');
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

let dist = arg('dist', null);
let tmp = null;
if (!dist) {
  tmp = mkdtempSync(join(tmpdir(), 'veltrix-neurons-bench-'));
  dist = join(tmp, 'dist');
  execFileSync('npx', ['vite', 'build', '--outDir', dist, '--emptyOutDir', '--logLevel', 'error'], { cwd: webDir, stdio: 'inherit' });
}
const server = await serve(resolve(dist));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking'],
});

try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript(() => {
    window.__DESKTOP_HOST__ = {};
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/app.html`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.__brain?.multiScale && window.__brain.connectome && window.__brain.signals, null, { timeout: 600_000, polling: 500 });

  const rows = [];
  for (const density of [0.3, 0.5, 1]) {
    for (const [level, distance] of [['macro', 12], ['meso', 6], ['micro', 2.5], ['nano', 0.9]]) {
      rows.push(await page.evaluate(({ density, level, distance, frames }) => {
        const b = window.__brain;
        if (b.neurons.count !== Math.floor(15000 * density)) b.setScale(density);
        b.connectome.show();
        if (!b.signals.isDemoRunning()) b.signals.startDemo();
        b.controls.minDistance = 0.5;
        b.camera.position.setLength(distance);
        b.camera.updateMatrixWorld();
        const neurons = b.neurons;
        const work = (t, dt) => {
          neurons.update(t, dt);
          b.multiScale.update(t, dt);
          b.connectome.update(t, dt);
          b.signals.update(t, dt);
        };
        work(1000, 0.016);
        if (b.multiScale.getLevel() !== level) return { density, level, error: `level ${b.multiScale.getLevel()}` };
        // The page's clock is coarse (0.1 ms): time blocks of 100 frames and keep the mean per frame.
        const BLOCK = 100;
        const blocks = Math.max(1, Math.floor(frames / BLOCK));
        const times = new Float64Array(blocks);
        let t = 1000;
        for (let f = 0; f < 60; f++) work((t += 0.016), 0.016);
        for (let k = 0; k < blocks; k++) {
          const s = performance.now();
          for (let f = 0; f < BLOCK; f++) work((t += 0.016), 0.016);
          times[k] = (performance.now() - s) / BLOCK;
        }
        times.sort();
        const info = b.renderer.info;
        info.autoReset = false;
        info.reset();
        b.renderer.render(b.scene, b.camera);
        const r = { calls: info.render.calls, points: info.render.points, triangles: info.render.triangles };
        info.autoReset = true;
        return {
          density, level, neurons: neurons.count,
          medianMs: times[Math.floor(blocks * 0.5)], p95Ms: times[Math.floor(blocks * 0.95)], ...r,
        };
      }, { density, level, distance, frames: FRAMES }));
    }
  }
  console.log('density level  neurons  hook median   hook p95   draw calls   points    triangles');
  for (const r of rows) {
    if (r.error) {
      console.log(`${String(r.density).padEnd(7)} ${r.level.padEnd(6)} ${r.error}`);
      continue;
    }
    console.log(`${String(r.density).padEnd(7)} ${r.level.padEnd(6)} ${String(r.neurons).padStart(7)}  ${r.medianMs.toFixed(3).padStart(8)} ms ${r.p95Ms.toFixed(3).padStart(8)} ms ${String(r.calls).padStart(8)} ${String(r.points).padStart(11)} ${String(r.triangles).padStart(10)}`);
  }
} finally {
  await browser.close();
  server.close();
  if (tmp) rmSync(tmp, { recursive: true, force: true });
}
