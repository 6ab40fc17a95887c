import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Color } from 'three';
import { setClock } from '../../../src/lib/clock.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';
import { initEmotionViz, stopEmotionViz } from '../../../src/mind/emotion/viz.js';
import { createEmotionAvatar, disposeEmotionAvatar, stepAvatar } from '../../../src/mind/emotion/avatar.js';

let t;
let restore;
let hooks;
let activations;
let colors;
const onColor = (e) => colors.push(e.detail);

function fakeBrain() {
  return {
    addFrameHook(fn) {
      hooks.push(fn);
      return () => hooks.splice(hooks.indexOf(fn), 1);
    },
    neurons: { activate: (id, v) => activations.push([id, v]) },
    scene: { add: vi.fn() },
  };
}

function frame(n = 1) {
  for (let i = 0; i < n; i++) {
    t += 16;
    for (const h of [...hooks]) h(t / 1000, 0.016);
  }
}

beforeEach(() => {
  t = 9_000_000;
  restore = setClock({ now: () => t });
  hooks = [];
  activations = [];
  colors = [];
  vi.useFakeTimers();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  document.body.innerHTML = '';
  window.addEventListener('brain:emotionColor', onColor);
});
afterEach(() => {
  stopEmotionViz();
  disposeEmotionAvatar();
  window.removeEventListener('brain:emotionColor', onColor);
  vi.useRealTimers();
  vi.restoreAllMocks();
  restore();
});

describe('emotion visualisation', () => {
  it('puts the capsule into the HUD once the HUD exists, starting calm at 50 %', () => {
    initEmotionViz(createEmotionEngine(), { brain: fakeBrain() });
    expect(document.getElementById('emotion-indicator')).toBeNull();
    const hud = document.createElement('div');
    hud.id = 'hud-panel';
    document.body.appendChild(hud);
    vi.advanceTimersByTime(1000);
    const indicator = hud.querySelector('#emotion-indicator');
    expect(indicator).not.toBeNull();
    expect(['emotion-emoji', 'emotion-label', 'emotion-intensity'].map((id) => document.getElementById(id).textContent))
      .toEqual(['😌', '平静', '50%']);
    expect(indicator.querySelector('#emotion-bar #emotion-fill')).not.toBeNull();
  });

  it('shows a new emotion in its colour and pulses the capsule for 200 ms', () => {
    document.body.innerHTML = '<div id="hud-panel"></div>';
    const engine = createEmotionEngine();
    initEmotionViz(engine, { brain: fakeBrain() });
    engine.handleInteraction('user_happy');
    frame();
    expect(document.getElementById('emotion-emoji').textContent).toBe('😊');
    expect(document.getElementById('emotion-label').textContent).toBe('开心');
    expect(document.getElementById('emotion-label').style.color).toMatch(/#ffd700|rgb\(255, 215, 0\)/);
    expect(document.getElementById('emotion-intensity').textContent).toMatch(/^\d+%$/);
    expect(document.getElementById('emotion-indicator').style.transform).toBe('scale(1.05)');
    vi.advanceTimersByTime(200);
    expect(document.getElementById('emotion-indicator').style.transform).toBe('scale(1)');
  });

  it('lights the lobes of the emotion with half their weighted value, skipping small ones', () => {
    const engine = createEmotionEngine();
    engine.esm.setEmotion('angry');
    engine.update = () => false; // keep the set intensity for this frame
    initEmotionViz(engine, { brain: fakeBrain() });
    frame();
    const i = 0.8;
    const expected = [['frontal', 0.8], ['temporal', 0.2], ['parietal', 0.3], ['occipital', 0.1], ['motor', 0.6], ['cerebellum', 0.3], ['brainstem', 0.5]]
      .map(([id, w]) => [id, w * i])
      .filter(([, v]) => Math.abs(v) > 0.05);
    const seen = new Map(activations);
    expect([...seen.keys()].sort()).toEqual(expected.map(([id]) => id).sort());
    for (const [id, v] of expected) expect(seen.get(id)).toBeCloseTo(v / 2, 10);
  });

  it('sends the colour event with channels scaled by intensity, and nothing more while the mood rests', () => {
    const engine = createEmotionEngine();
    engine.esm.setEmotion('happy');
    engine.update = () => false;
    initEmotionViz(engine, { brain: fakeBrain() });
    frame(3);
    expect(colors).toHaveLength(1);
    const scale = 0.5 + 0.8 * 0.5;
    expect(colors[0]).toMatchObject({ emotion: 'happy', intensity: 0.8 });
    expect(colors[0].color.r).toBeCloseTo(Math.min(1, 1 * scale), 10);
    expect(colors[0].color.g).toBeCloseTo(0.84 * scale, 10);
    expect(colors[0].color.b).toBe(0);
    engine.esm.emotionIntensity = 0.5;
    frame();
    expect(colors).toHaveLength(2);
  });
});

describe('emotion avatar', () => {
  it('is added to the scene once and drives its parts from the engine', () => {
    const brain = fakeBrain();
    const engine = createEmotionEngine();
    const avatar = createEmotionAvatar({ brain, getEngine: () => engine });
    expect(createEmotionAvatar({ brain, getEngine: () => engine })).toBe(avatar);
    expect(brain.scene.add).toHaveBeenCalledTimes(1);
    expect(avatar.group.position.toArray()).toEqual([-2.8, 1.6, -1.8]);
    engine.esm.setEmotion('sad');
    // Ten seconds of blending at k = 1 - e^(-4 dt): the body wears sad's colour.
    for (let i = 0; i < 200; i++) stepAvatar(avatar, 0.05);
    const sad = new Color('#5b7db1');
    const body = avatar.parts.body.material.color;
    for (const ch of ['r', 'g', 'b']) expect(body[ch]).toBeCloseTo(sad[ch], 3);
    expect(avatar.parts.halo.material.color.equals(body)).toBe(true);
    expect(avatar.parts.body.material.emissive.r).toBeCloseTo(sad.r * 0.15, 3);
  });

  it('rebuilds the mouth only when pleasure moved, and frowns below zero pleasure', () => {
    const engine = createEmotionEngine();
    const avatar = createEmotionAvatar({ brain: fakeBrain(), getEngine: () => engine });
    stepAvatar(avatar, 0.016);
    const first = avatar.parts.mouth.geometry;
    stepAvatar(avatar, 0.016);
    expect(avatar.parts.mouth.geometry).toBe(first);
    engine.nt.setLevel('dopamine', 0.1);
    engine.nt.setLevel('serotonin', 0.1);
    stepAvatar(avatar, 0.016);
    const frown = avatar.parts.mouth.geometry;
    expect(frown).not.toBe(first);
    frown.computeBoundingBox();
    // Pleasure -0.8: the middle of the mouth drops to -0.15 - 0.8 x 0.12.
    expect(frown.boundingBox.min.y).toBeLessThan(-0.15 - 0.8 * 0.12 + 0.02);
  });

  it('trembles with norepinephrine above its baseline and sits still at it', () => {
    const engine = createEmotionEngine();
    const avatar = createEmotionAvatar({ brain: fakeBrain(), getEngine: () => engine });
    stepAvatar(avatar, 0.1);
    expect(avatar.group.position.x).toBe(-2.8);
    engine.nt.setLevel('norepinephrine', 1);
    stepAvatar(avatar, 0.1);
    expect(avatar.group.position.x).not.toBe(-2.8);
    expect(Math.abs(avatar.group.position.x + 2.8)).toBeLessThanOrEqual(0.7 * 0.04);
  });

  it('does nothing without an engine', () => {
    const avatar = createEmotionAvatar({ brain: fakeBrain(), getEngine: () => null });
    expect(stepAvatar(avatar, 0.016)).toBe(false);
    expect(avatar.t).toBe(0);
  });
});
