// The EEG panel and the spiking network in the real page (desktop mode, where the boot
// stops at the sign-in gate: the panel is reached through the EEG facade, and the
// simulator is advanced frame by frame from the test, independent of the frame rate).
import { test, expect } from '@playwright/test';
import { openDesktopAtGate } from './helpers.js';

const SHOTS = process.env.VELTRIX_SHOTS || '/tmp';

// One page for the whole file: it boots the full 3D brain, which is slow on a busy machine.
test.describe.configure({ mode: 'serial', timeout: 300_000 });

let page;
let lines;

test.beforeAll(async ({ browser }) => {
  test.setTimeout(300_000);
  ({ page, lines } = await openDesktopAtGate(browser, () => !!window.__eegSimulator));
});

test.afterAll(async () => {
  await page?.close();
});

// Each test starts from a stopped simulator, a closed panel and no device; the sign-in
// dialog the gate opens is closed so the page underneath can be seen and clicked.
test.beforeEach(async () => {
  await page.evaluate(async () => {
    window.__closeAuth?.();
    const eeg = window.__eegSimulator;
    eeg.toggleEEGSimulation(false);
    eeg.setEEGPathology('normal');
    await eeg.disconnectEEG();
    window.__bootTestHooks.panels.closeAllPanels();
  });
});

/** Advances the panel simulator by n display frames. */
const frames = (n) => page.evaluate((count) => {
  for (let k = 0; k < count; k++) window.__eegSimulator.updateEEGSimulator(0.016);
}, n);

/** Share of the wave canvas's pixels that carry a trace colour (not the dark background). */
const tracePixels = () => page.evaluate(() => {
  const canvas = document.getElementById('eeg-wave-canvas');
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let lit = 0;
  for (let k = 0; k < data.length; k += 4) if (data[k] + data[k + 1] + data[k + 2] > 150) lit++;
  return lit / (data.length / 4);
});

const bandPercents = () => page.$$eval('#eeg-bands .eeg-pct', (els) => els.map((e) => e.textContent));
const markerOpacity = () => page.evaluate(() => window.__brain.scene.getObjectByName('eeg-3d-markers')?.material.opacity);

test.describe('the EEG panel', () => {
  test('opening it starts the simulator, draws four traces and fills the band bars', async () => {
    await page.evaluate(() => window.__eegSimulator.toggleEEGPanel());
    const panel = page.locator('#eeg-panel');
    await expect(panel).toHaveClass(/active/);
    await expect(page.locator('#eeg-status')).toHaveText('🟢 仿真运行中');
    await frames(400);
    expect(await tracePixels()).toBeGreaterThan(0.04);
    expect((await bandPercents()).slice(0, 5).every((t) => /^\d+%$/.test(t))).toBe(true);
    const widths = await page.$$eval('#eeg-bands .eeg-bar-fill', (els) => els.map((e) => parseFloat(e.style.width)));
    expect(widths.every((w) => w > 0)).toBe(true);
    const levels = await page.evaluate(() => window.__eegSimulator.getSimulatedBandLevels());
    expect(Object.entries(levels).sort((a, b) => b[1] - a[1])[0][0]).toBe('alpha');
    await expect(page.locator('#eeg-profile-desc')).toHaveText('正常α节律');
    expect(await markerOpacity()).toBeCloseTo(0.6, 5);
    await panel.screenshot({ path: `${SHOTS}/sim-eeg-panel.png` });
    expect(lines.filter((l) => l.startsWith('error') && !l.includes('Failed to load resource'))).toEqual([]);
  });

  test('a disorder profile changes the finding and the leading band', async () => {
    await page.evaluate(() => {
      window.__eegSimulator.setEEGPathology('adhd');
      window.__eegSimulator.toggleEEGPanel();
    });
    await expect(page.locator('#eeg-profile-desc')).toHaveText('θ/β比值增高');
    await frames(400);
    const [delta, theta, alpha] = (await bandPercents()).map((t) => parseInt(t, 10));
    expect(theta).toBeGreaterThan(alpha);
    expect(theta).toBeGreaterThan(delta);
    await page.locator('#eeg-panel').screenshot({ path: `${SHOTS}/sim-eeg-adhd.png` });
  });

  test('the toolbar button stops and closes, then starts and opens again', async () => {
    await page.evaluate(() => window.__eegSimulator.installEEGButton());
    const button = page.locator('#btn-eeg');
    await button.click();
    await expect(page.locator('#eeg-panel')).toHaveClass(/active/);
    await expect(button).toHaveText('📡 运行');
    await expect(button).toHaveClass(/active/);
    // The open panel lies over the right-hand toolbar, so the second press is dispatched.
    await button.dispatchEvent('click');
    await expect(page.locator('#eeg-panel')).not.toHaveClass(/active/);
    await expect(button).toHaveText('📡 脑电');
    await expect(button).not.toHaveClass(/active/);
    await expect(page.locator('#eeg-status')).toHaveText('⚪ 未启动');
    expect(await page.evaluate(() => window.__eegSimulator.getEEGSimulatorState().isSimulating)).toBe(false);
    expect(await markerOpacity()).toBe(0);
  });

  test('while the panel is closed the simulator runs without touching the page', async () => {
    await page.evaluate(() => window.__eegSimulator.toggleEEGPanel());
    await frames(50);
    const result = await page.evaluate(async () => {
      window.__bootTestHooks.panels.closePanel('eeg-panel');
      const panel = document.getElementById('eeg-panel');
      let mutations = 0;
      const observer = new MutationObserver((list) => (mutations += list.length));
      observer.observe(panel, { subtree: true, childList: true, characterData: true, attributes: true });
      const before = window.__eegSimulator.getSimulatedTraces()[0].data.slice(-5).join();
      for (let k = 0; k < 200; k++) window.__eegSimulator.updateEEGSimulator(0.016);
      await new Promise((r) => setTimeout(r, 200));
      observer.disconnect();
      const after = window.__eegSimulator.getSimulatedTraces()[0].data.slice(-5).join();
      return { mutations, advanced: before !== after, running: window.__eegSimulator.getEEGSimulatorState().isSimulating };
    });
    expect(result).toEqual({ mutations: 0, advanced: true, running: true });
  });

  test('the simulated device streams at 256 Hz and its band analysis fills in', async () => {
    await page.evaluate(() => window.__eegSimulator.toggleEEGPanel());
    await page.locator('.eeg-dev-btn[data-device="simulated"]').click();
    await expect(page.locator('#eeg-status')).toHaveText('🟢 模拟模式');
    await expect(page.locator('#eeg-quality')).toBeVisible();
    await expect(page.locator('.eeg-dev-btn[data-device="simulated"]')).toHaveClass(/active/);
    expect(await page.evaluate(() => window.__eegSimulator.getEEGSimulatorState().isSimulating)).toBe(false);
    // The stream's sample clock keeps pace with real time although the browser clamps its timer.
    const pace = await page.evaluate(async () => {
      const stamp = () => window.__eegSimulator.getEEGData().electrodes.Fp1?.timestamp ?? 0;
      await new Promise((r) => setTimeout(r, 300));
      const t0 = performance.now();
      const s0 = stamp();
      await new Promise((r) => setTimeout(r, 4000));
      return { wall: performance.now() - t0, samples: stamp() - s0 };
    });
    expect(pace.samples / pace.wall).toBeGreaterThan(0.85);
    expect(pace.samples / pace.wall).toBeLessThan(1.1);
    const powers = await page.evaluate(() => window.__eegSimulator.getDeviceBandPowers());
    expect(powers.total).toBeGreaterThan(0);
    expect(powers.delta + powers.theta + powers.alpha + powers.beta + powers.gamma).toBeCloseTo(1, 6);
    await page.locator('#eeg-panel').screenshot({ path: `${SHOTS}/sim-eeg-device.png` });
  });

  test('a headset button without the platform interface says so, or falls back to the simulated source', async () => {
    await page.evaluate(() => window.__eegSimulator.toggleEEGPanel());
    const hasBluetooth = await page.evaluate(() => !!navigator.bluetooth);
    await page.locator('.eeg-dev-btn[data-device="muse"]').click();
    await expect(page.locator('#eeg-status')).toHaveText(hasBluetooth ? '🟢 模拟模式' : '⚠️ Chrome only');
  });
});

test.describe('the spiking network', () => {
  test("the network display steps the connectome's 1000-neuron network", async () => {
    await page.locator('#btn-network').click();
    // The display steps once every sixth animation frame; software rendering on a busy machine is slow.
    await expect(page.locator('#stat-network')).toHaveText(/^\d+\/1000 放电$/, { timeout: 120_000 });
    const stats = await page.evaluate(() => window.__brain.connectome.getNetwork().getStats());
    expect(stats.neuronCount).toBe(1000);
    expect(stats.synapseCount).toBeGreaterThan(95_000);
    expect(stats.time).toBeGreaterThanOrEqual(1);
    await page.locator('#btn-network').click();
    await expect(page.locator('#stat-network')).toHaveText('—');
  });
});
