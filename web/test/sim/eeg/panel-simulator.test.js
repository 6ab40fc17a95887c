import { describe, it, expect, beforeEach } from 'vitest';
import { bandAmplitude, spikeWave, synthSample, stepBandLevels } from '../../../src/sim/eeg/synthesis.js';
import { EEG_PATHOLOGY_PROFILES, profileFor } from '../../../src/sim/eeg/profiles.js';
import {
  initEEGSimulator, toggleEEGSimulation, setEEGPathology, updateEEGSimulator, getSimulatedBandLevels,
  getEEGSimulatorState, getSimulatedTraces,
} from '../../../src/sim/eeg/panel-simulator.js';
import { seedRandom, setRandom } from '../../../src/lib/clock.js';

const settle = (id, frames = 400) => {
  const levels = new Float64Array(5).fill(0.5);
  for (let k = 0; k < frames; k++) stepBandLevels(levels, profileFor(id));
  return { delta: levels[0], theta: levels[1], alpha: levels[2], beta: levels[3], gamma: levels[4] };
};

describe('the disorder band model', () => {
  it.each([
    ['normal', 'alpha', 1.6],
    ['adhd', 'theta', 1.2],
    ['epilepsy', 'delta', 2],
    ['autism', 'gamma', 0.4],
    ['no-such-disorder', 'alpha', 1.6],
    ['', 'alpha', 1.6],
  ])('with the profile "%s" the %s level settles near %s', (id, band, target) => {
    const restore = seedRandom(3);
    const levels = settle(id);
    restore();
    expect(levels[band]).toBeCloseTo(target, 1);
    if (target > 1) expect(Object.entries(levels).every(([b, v]) => b === band || v < levels[band])).toBe(true);
  });

  it.each([
    ['depression', 'F3', 0.8],
    ['depression', 'C3', 1.6],
    ['depression', 'O1', 1.6],
    ['normal', 'F3', 1.6],
    ['stroke', 'F3', 0.8 * 0.7],
    ['adhd', 'P3', 0.8],
  ])('with "%s" the alpha amplitude on %s is %s', (id, channel, amp) => {
    expect(bandAmplitude('alpha', channel, profileFor(id))).toBeCloseTo(amp, 12);
  });

  it('status epilepticus repeats its complex every 1/2.1 s; a rate of 0 never fires one', () => {
    setRandom(() => 0.9);
    const period = 1 / 2.1;
    for (const t of [0, period, 5 * period]) expect(spikeWave(t + 1e-9, 1)).toBeCloseTo(3, 3);
    expect(spikeWave(0.1 * period + period, 1)).toBeCloseTo(-0.8 * Math.sin(Math.PI * 0.5), 6);
    expect(spikeWave(0.5 * period, 1)).toBe(0);
    for (let t = 0; t < 3; t += 0.001) expect(spikeWave(t, 0)).toBe(0);
    setRandom(() => 0.5);
    expect(spikeWave(period + 1e-9, 1)).toBe(0);
  });

  it('a sample is the sum of the band sines, the background, the complex and the white noise', () => {
    setRandom(() => 0.5);
    const channel = { name: 'C3', offset: 0.1 };
    const t = 1.234;
    const profile = EEG_PATHOLOGY_PROFILES.normal;
    const phase = 0.1 * Math.PI + 0.3 * '3'.charCodeAt(0);
    const bands = [[2, 1], [6, 0.6], [10, 1.6], [20, 0.4], [40, 0.2]];
    let expected = bands.reduce((s, [f, a]) => s + a * Math.sin(2 * Math.PI * f * t + phase), 0);
    const p = 0.1 * 100;
    expected += 0.1 * (0.3 * Math.sin(0.7 * t + p) + 0.2 * Math.sin(1.3 * t + 1.7 * p) + 0.15 * Math.sin(2.7 * t + 0.3 * p) +
      0.1 * Math.sin(5.1 * t + 2.1 * p) + 0.05 * Math.sin(11.3 * t + 0.7 * p));
    expect(synthSample(channel, t, profile)).toBeCloseTo(expected, 12);
  });
});

describe('the panel simulator', () => {
  let panel;
  beforeEach(() => {
    document.body.innerHTML = '<aside id="eeg-panel" class="side-panel"></aside>';
    panel = document.getElementById('eeg-panel');
    toggleEEGSimulation(false);
    setEEGPathology('');
    initEEGSimulator({ panel, scene: null });
  });

  it('fills the panel with its status, device buttons, canvases, band list and hidden quality block', () => {
    expect(panel.querySelector('#eeg-status').textContent).toBe('⚪ 未启动');
    expect([...panel.querySelectorAll('.eeg-dev-btn')].map((b) => b.dataset.device)).toEqual(['simulated', 'muse', 'serial']);
    expect(panel.querySelector('#eeg-wave-canvas').width).toBe(280);
    expect(panel.querySelector('#eeg-wave-canvas').height).toBe(200);
    expect(panel.querySelector('#eeg-spectrum-canvas').height).toBe(80);
    expect(panel.querySelectorAll('#eeg-bands li').length).toBe(5);
    expect(panel.querySelector('#eeg-quality').hidden).toBe(true);
  });

  it('toggling writes the running and idle status texts in their colours', () => {
    expect(toggleEEGSimulation()).toBe(true);
    const status = panel.querySelector('#eeg-status');
    expect(status.textContent).toBe('🟢 仿真运行中');
    expect(status.style.color).toMatch(/3dd68c|61, 214, 140/i);
    expect(toggleEEGSimulation()).toBe(false);
    expect(status.textContent).toBe('⚪ 未启动');
  });

  it('produces nothing while stopped and one sample per channel per frame while running', () => {
    updateEEGSimulator(0.016);
    expect(getSimulatedTraces().every((c) => c.data.every((x) => x === 0))).toBe(true);
    toggleEEGSimulation(true);
    for (let k = 0; k < 10; k++) updateEEGSimulator(0.016);
    for (const channel of getSimulatedTraces()) {
      expect(channel.data.length).toBe(400);
      expect(channel.data.slice(0, 390).every((x) => x === 0)).toBe(true);
      expect(channel.data.slice(390).every((x) => x !== 0)).toBe(true);
    }
  });

  it('writes the band list only while the panel is open', () => {
    toggleEEGSimulation(true);
    updateEEGSimulator(0.016);
    const pct = [...panel.querySelectorAll('.eeg-pct')].slice(0, 5);
    expect(pct.every((p) => p.textContent === '')).toBe(true);
    panel.classList.add('active');
    updateEEGSimulator(0.016);
    const levels = getSimulatedBandLevels();
    expect(pct.map((p) => p.textContent)).toEqual(
      ['delta', 'theta', 'alpha', 'beta', 'gamma'].map((b) => `${Math.round(Math.min((levels[b] / 2) * 100, 100))}%`),
    );
  });

  it('reports its state with the selected profile and its finding', () => {
    setEEGPathology('depression');
    toggleEEGSimulation(true);
    expect(getEEGSimulatorState()).toEqual({ isSimulating: true, pathology: 'depression', pathologyDesc: '前额叶α不对称', channels: 4, bands: 5 });
    setEEGPathology('unknown-thing');
    expect(getEEGSimulatorState().pathologyDesc).toBe('正常α节律');
    expect(panel.querySelector('#eeg-profile-desc').textContent).toBe('正常α节律');
  });

  it('band levels start at 0.5 and the frame step is capped at 0.05 s', () => {
    expect(getSimulatedBandLevels()).toEqual({ delta: 0.5, theta: 0.5, alpha: 0.5, beta: 0.5, gamma: 0.5 });
    toggleEEGSimulation(true);
    setRandom(() => 0.5);
    updateEEGSimulator(10);
    expect(getSimulatedBandLevels().alpha).toBeCloseTo(0.5 + 0.1 * (1.6 - 0.5), 12);
  });
});
