import { chromium } from '@playwright/test';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await page.addInitScript(() => { window.__DESKTOP_HOST__ = {}; window.__bootTestHooks = {}; });
await page.goto('http://127.0.0.1:4517/app.html', { waitUntil: 'commit' });
await page.waitForFunction(() => window.__bootTestHooks?.state?.stage === 'gate', null, { timeout: 110000 });
const r = await page.evaluate(() => {
  const b = window.__brain;
  const Scene = b.scene.constructor;
  const obj = b.neurons.mesh;
  const M = obj.material;
  const minV = 'void main(){ gl_Position = projectionMatrix * modelViewMatrix * instanceMatrix * vec4(position,1.0); }';
  const minF = 'void main(){ gl_FragColor = vec4(1.0); }';
  const variants = { full: [M.vertexShader, M.fragmentShader], minimal: [minV, minF], myVert: [M.vertexShader, minF], myFrag: [minV.replace('void main', 'varying vec3 vColor; varying vec3 vNormal; varying vec3 vViewDir; varying float vPulse; varying float vActivation; varying float vSize; void main'), M.fragmentShader] };
  const out = {};
  for (const [k, [v, f]] of Object.entries(variants)) {
    const s = new Scene();
    const clone = obj.clone();
    clone.count = 10;
    clone.material = new M.constructor({ uniforms: M.uniforms, vertexShader: v, fragmentShader: f, transparent: true, defines: { P: Math.random() } });
    s.add(clone);
    const gl = b.renderer.getContext();
    const t = performance.now();
    b.renderer.render(s, b.camera);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
    out[k] = Math.round(performance.now() - t);
  }
  return out;
});
console.log(JSON.stringify(r));
await browser.close();
