// The 3D brain in the real page: region label and sidebar by pointer, search and flight,
// the connectome, signal and network buttons, the atlas panel and the neuron clouds.
import { test, expect } from '@playwright/test';
import { asDesktop, collectConsole } from './helpers.js';
import { serveSource } from './plumbing-harness.js';

const SHOTS = process.env.VELTRIX_SHOTS || '/tmp';
// Software WebGL draws a few frames a second at best; one page serves every test of this file.
const SLOW = { timeout: 180_000, polling: 250 };
// A neuron's pick radius is about 25 px at the start view; twice that keeps other regions off the ray.
const PICK_CLEAR_PX = 50;
const PICK_CLEAR_DEPTH = 0.5;

async function openBrain(page) {
  await asDesktop(page);
  await page.addInitScript(() => {
    window.__bootTestHooks = {};
  });
  await serveSource(page);
  const lines = collectConsole(page);
  await page.goto('/app.html', { waitUntil: 'commit' });
  await page.waitForFunction(() => window.__brain?.neurons?.mesh && window.__bootTestHooks?.state?.stage === 'gate', null, SLOW);
  await stillCamera(page);
  return lines;
}

/** No auto-rotation or damping, so screen positions of neurons stay put; back at the start view. */
async function stillCamera(page) {
  await page.evaluate(() => {
    const b = window.__brain;
    b.config.animation.autoRotate = false;
    b.controls.autoRotate = false;
    b.controls.enableDamping = false;
    b.resetView();
    b.config.animation.autoRotate = false;
    b.controls.autoRotate = false;
    b.neurons.mesh.visible = true;
  });
}

/**
 * Page position of a neuron near the camera, well inside the view, whose neighbours on screen
 * (within PICK_CLEAR_PX, up to PICK_CLEAR_DEPTH further back) all belong to its region. The
 * pick ray is as wide as a neuron and takes the nearest neuron along it, so a neuron at a
 * region's border can name its neighbour's region; the layout is random on every start.
 */
async function clearNeuronOnScreen(page) {
  return page.evaluate(({ clearPx, clearDepth }) => {
    const b = window.__brain;
    const mesh = b.neurons.mesh;
    b.camera.updateMatrixWorld();
    const view = b.camera.matrixWorldInverse.elements;
    const proj = b.camera.projectionMatrix.elements;
    const rect = b.renderer.domElement.getBoundingClientRect();
    const m = mesh.geometry.getAttribute('position').array;
    const n = b.neurons.count;
    const sx = new Float32Array(n);
    const sy = new Float32Array(n);
    const depth = new Float32Array(n);
    const inView = [];
    for (let i = 0; i < n; i++) {
      const x = m[i * 3];
      const y = m[i * 3 + 1];
      const z = m[i * 3 + 2];
      const vx = view[0] * x + view[4] * y + view[8] * z + view[12];
      const vy = view[1] * x + view[5] * y + view[9] * z + view[13];
      const vz = view[2] * x + view[6] * y + view[10] * z + view[14];
      const cx = proj[0] * vx + proj[4] * vy + proj[8] * vz + proj[12];
      const cy = proj[1] * vx + proj[5] * vy + proj[9] * vz + proj[13];
      const cw = proj[3] * vx + proj[7] * vy + proj[11] * vz + proj[15];
      const nx = cx / cw;
      const ny = cy / cw;
      sx[i] = rect.left + ((nx + 1) / 2) * rect.width;
      sy[i] = rect.top + ((1 - ny) / 2) * rect.height;
      depth[i] = -vz;
      if (Math.abs(nx) <= 0.5 && Math.abs(ny) <= 0.5 && depth[i] > 0) inView.push(i);
    }
    inView.sort((a, c) => depth[a] - depth[c]);
    const regionOf = (i) => b.neurons.records[i].regionId;
    const isClear = (t) => {
      for (let i = 0; i < n; i++) {
        if (regionOf(i) === regionOf(t) || depth[i] > depth[t] + clearDepth) continue;
        if (Math.hypot(sx[i] - sx[t], sy[i] - sy[t]) < clearPx) return false;
      }
      return true;
    };
    const index = inView.find(isClear);
    if (index === undefined) throw new Error('no neuron stands clear of other regions in the view');
    const region = window.__brain.getRegionInfo(regionOf(index));
    return { index, x: sx[index], y: sy[index], name: region.name, color: region.color };
  }, { clearPx: PICK_CLEAR_PX, clearDepth: PICK_CLEAR_DEPTH });
}

test.describe.configure({ mode: 'default', timeout: 300_000 });

test.describe('the 3D brain', () => {
  let page;
  test.beforeAll(async ({ browser }) => {
    page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
    await openBrain(page);
  });
  test.afterAll(async () => page?.close());
  test.beforeEach(async () => {
    await page.keyboard.press('Escape');
    await stillCamera(page);
  });

  test('hovering a neuron names its region in the label with the region colour, and a click opens its sidebar', async () => {
    const target = await clearNeuronOnScreen(page);
    await page.mouse.move(target.x - 30, target.y - 30);
    await page.mouse.move(target.x, target.y, { steps: 3 });
    const label = page.locator('#region-label');
    await expect(label).toHaveClass(/visible/);
    await expect(label.locator('.name')).toHaveText(target.name);
    const dot = await label.locator('.color-dot').evaluate((el) => getComputedStyle(el).backgroundColor);
    const hex = target.color.replace('#', '');
    const rgb = [0, 2, 4].map((k) => parseInt(hex.slice(k, k + 2), 16)).join(', ');
    expect(dot).toBe(`rgb(${rgb})`);
    await page.screenshot({ path: `${SHOTS}/brain-hover.png` });

    await page.mouse.click(target.x, target.y);
    const sidebar = page.locator('#info-sidebar');
    await expect(sidebar).toHaveClass(/active/);
    await expect(sidebar.locator('.region-sidebar-title .name')).toHaveText(target.name);
    await expect(sidebar.locator('.region-row .label').first()).toHaveText('Brodmann 分区');
    await expect(sidebar.locator('.region-section h4', { hasText: '功能' })).toBeVisible();
    await expect(sidebar.locator('.region-section h4', { hasText: '神经连接' })).toBeVisible();
    await page.waitForFunction(() => getComputedStyle(document.getElementById('info-sidebar')).transform === 'none', null, SLOW);
    await page.screenshot({ path: `${SHOTS}/brain-sidebar.png` });
    await sidebar.locator('.drawer-close').click();
    await expect(sidebar).not.toHaveClass(/active/);
  });

  test('the search box suggests regions and picking one flies there', async () => {
    await page.evaluate(() => {
      // A short flight: software rendering draws only a few frames a second.
      window.__brain.config.flyTo.duration = 0.1;
      window.__flights = [];
      window.__brain.on('flyToStart', (e) => window.__flights.push(['start', e.regionId]));
      window.__brain.on('flyToEnd', (e) => window.__flights.push(['end', e.regionId]));
    });
    await page.locator('#search-input').fill('小脑');
    const list = page.locator('#search-suggestions');
    await expect(list).toHaveClass(/active/);
    await expect(list.locator('.search-suggestion').first().locator('.name')).toHaveText('小脑');
    await page.screenshot({ path: `${SHOTS}/brain-search.png` });
    await list.locator('.search-suggestion').first().click();
    await expect(page.locator('#search-input')).toHaveValue('小脑');
    await expect(list).not.toHaveClass(/active/);
    await page.waitForFunction(() => window.__flights.length === 2, null, SLOW);
    expect(await page.evaluate(() => window.__flights)).toEqual([['start', 'cerebellum'], ['end', 'cerebellum']]);
    const target = await page.evaluate(() => window.__brain.controls.target.toArray());
    expect(target).toEqual([0, -0.55, -0.6]);
  });

  test('the connectome button shows and hides the fibre bundles', async () => {
    const button = page.locator('#btn-connectome');
    await expect(button).not.toHaveAttribute('aria-disabled', 'true');
    const visible = () => page.evaluate(() => window.__brain.scene.getObjectByName('connectome').visible);
    expect(await visible()).toBe(false);
    await button.click();
    expect(await visible()).toBe(true);
    await expect(button).toHaveClass(/active/);
    await page.evaluate(() => window.__brain.neurons.mesh.visible = false);
    await page.waitForTimeout(500);
    await page.screenshot({ path: `${SHOTS}/brain-connectome.png` });
    await page.evaluate(() => window.__brain.neurons.mesh.visible = true);
    await button.click();
    expect(await visible()).toBe(false);
    await expect(button).not.toHaveClass(/active/);
  });

  test('the signal button runs the demo and the network button shows live firing', async () => {
    const signal = page.locator('#btn-signal');
    await signal.click();
    await expect(signal).toHaveText('⚡ 演示中');
    expect(await page.evaluate(() => window.__brain.signals.getStatus().activeCount)).toBeGreaterThan(0);
    // The pulses alone, without the neurons in front of them.
    await page.evaluate(() => {
      window.__brain.neurons.mesh.visible = false;
      window.__brain.multiScale?.groups.forEach((g) => { g.children[0].visible = false; });
    });
    await page.waitForTimeout(1500);
    await page.screenshot({ path: `${SHOTS}/brain-signals.png` });
    await page.evaluate(() => window.__brain.multiScale?.groups.forEach((g) => { g.children[0].visible = true; }));
    await signal.click();
    await expect(signal).toHaveText('⚡ 信号');
    expect(await page.evaluate(() => window.__brain.signals.getStatus().activeCount)).toBe(0);

    const network = page.locator('#btn-network');
    await network.click();
    await expect(page.locator('#stat-network')).toHaveText(/^\d+\/1000 放电$/);
    await network.click();
    await expect(page.locator('#stat-network')).toHaveText('—');
  });

  test('the atlas panel switches the atlas and announces "brain:atlasChanged"', async () => {
    // The panel is wired behind the sign-in gate, which the desktop build never passes:
    // the test wires it with the same module and opens it through the panel switch.
    await page.evaluate(async () => {
      const { installAtlasPanel } = await import('/__src/scene/brain/atlas-panel.js');
      installAtlasPanel();
      window.__atlasEvents = [];
      window.addEventListener('brain:atlasChanged', (e) => window.__atlasEvents.push(e.detail));
      window.__bootTestHooks.panels.openPanel('atlas-panel');
    });
    const panel = page.locator('#atlas-panel');
    await expect(panel).toHaveClass(/active/);
    await expect(panel.locator('.atlas-opt-btn')).toHaveCount(3);
    await panel.locator('.atlas-opt-btn[data-atlas="7-region"]').click();
    await expect(page.locator('#atlas-current-name')).toHaveText('7R');
    await expect(page.locator('#atlas-region-count')).toHaveText('7');
    await expect(panel.locator('.atlas-opt-btn[data-atlas="7-region"]')).toHaveClass(/active/);
    const events = await page.evaluate(() => window.__atlasEvents);
    expect(events).toEqual([expect.objectContaining({ atlas: '7-region', name: '7脑区简化', regionCount: 7 })]);
    await page.screenshot({ path: `${SHOTS}/brain-atlas.png` });
    await page.locator('#atlas-close-btn').click();
    await expect(panel).not.toHaveClass(/active/);
  });

  test('the neuron clouds change with the camera distance', async () => {
    await page.waitForFunction(() => window.__brain.multiScale, null, SLOW);
    const cases = [[12, 'macro', '宏观', '500,000'], [6, 'meso', '中观', '50,000'], [2.5, 'micro', '微观', '5,000']];
    for (const [distance, level, label, count] of cases) {
      await page.evaluate((d) => {
        const b = window.__brain;
        b.neurons.mesh.visible = false;
        b.camera.position.setLength(d);
        b.controls.update();
      }, distance);
      await page.waitForFunction((l) => window.__brain.multiScale.getLevel() === l, level, SLOW);
      await expect(page.locator('#lod-level')).toHaveText(label);
      await expect(page.locator('#rendered-count')).toHaveText(count);
      await page.waitForTimeout(500);
      await page.screenshot({ path: `${SHOTS}/brain-clouds-${level}.png` });
    }
  });
});
