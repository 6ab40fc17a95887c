import { chromium } from '@playwright/test';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
await page.addInitScript(() => { window.__DESKTOP_HOST__ = {}; window.__bootTestHooks = {}; });
await page.goto('http://127.0.0.1:4517/app.html', { waitUntil: 'commit' });
await page.waitForFunction(() => window.__bootTestHooks?.state?.stage === 'gate', null, { timeout: 300000, polling: 500 });
await page.waitForTimeout(2000);
const r = await page.evaluate(async () => {
  const b = window.__brain;
  const gl = b.renderer.getContext();
  const px = new Uint8Array(4);
  const time = (fn) => { fn(); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px); const t = performance.now(); for (let i = 0; i < 3; i++) { fn(); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px); } return Math.round((performance.now() - t) / 3); };
  const out = {};
  const all = () => b.renderer.render(b.scene, b.camera);
  out.composer = time(() => b.composer.render());
  out.scene = time(all);
  const names = ['regionNeurons', 'brainSurface', 'neurons-meso', 'cerebellum', 'subcortical'];
  for (const name of names) {
    const o = b.scene.getObjectByName(name);
    if (!o) { out[name] = 'missing'; continue; }
    o.visible = false;
    out['without ' + name] = time(all);
    o.visible = true;
  }
  b.renderer.info.autoReset = false; b.renderer.info.reset(); all();
  out.info = { calls: b.renderer.info.render.calls, triangles: b.renderer.info.render.triangles, points: b.renderer.info.render.points };
  b.renderer.info.autoReset = true;
  out.pixelRatio = b.renderer.getPixelRatio();
  return out;
});
console.log(JSON.stringify(r, null, 1));
await browser.close();
