import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PerspectiveCamera, Scene, Vector3 } from 'three';
import { view } from '../../../src/scene/core/scene.js';
import {
  addFrameHook,
  clearFrameHooks,
  degradeQuality,
  flyCameraTo,
  isFlying,
  startRenderLoop,
  stopRenderLoop,
} from '../../../src/scene/core/render-loop.js';
import { createConfig } from '../../../src/main/config.js';

let nowMs;
let pendingFrame;
let warn;

function frame(advanceMs = 33) {
  nowMs += advanceMs;
  const cb = pendingFrame;
  pendingFrame = null;
  expect(cb, 'a frame is requested').toBeTypeOf('function');
  cb(nowMs);
}

function setHidden(hidden) {
  Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}

beforeEach(() => {
  nowMs = 10_000;
  pendingFrame = null;
  vi.spyOn(performance, 'now').mockImplementation(() => nowMs);
  vi.stubGlobal('requestAnimationFrame', (cb) => {
    pendingFrame = cb;
    return 1;
  });
  vi.stubGlobal('cancelAnimationFrame', () => {
    pendingFrame = null;
  });
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
  const camera = new PerspectiveCamera();
  camera.position.set(5, 3, 5);
  Object.assign(view, {
    scene: new Scene(),
    camera,
    controls: { target: new Vector3(), update: vi.fn(), autoRotate: false, autoRotateSpeed: 0 },
    renderer: { toneMappingExposure: 0.4, setPixelRatio: vi.fn(), getPixelRatio: () => 1 },
    composer: { render: vi.fn() },
    bloomPass: { strength: 0, threshold: 0 },
    starfield: null,
    config: createConfig(),
  });
  setHidden(false);
  startRenderLoop();
});

afterEach(() => {
  stopRenderLoop();
  clearFrameHooks();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('frame hooks', () => {
  it('a hook that throws every frame does not stop drawing or the other hooks, is reported once and dropped after 60 frames', () => {
    const calls = [];
    addFrameHook(() => {
      throw new Error('broken feature');
    });
    addFrameHook((t, dt) => calls.push(dt));
    for (let i = 0; i < 80; i++) frame();
    expect(view.composer.render).toHaveBeenCalledTimes(80);
    expect(calls).toHaveLength(80);
    const reports = warn.mock.calls.map((c) => String(c[0]));
    expect(reports.filter((m) => m.includes('出错'))).toHaveLength(1);
    expect(reports.filter((m) => m.includes('已移除'))).toHaveLength(1);
  });

  it('hooks run in registration order with the time in seconds and a step capped at 1/30 s', () => {
    const seen = [];
    addFrameHook((t, dt) => seen.push(['a', t, dt]));
    addFrameHook((t, dt) => seen.push(['b', t, dt]));
    frame(20);
    frame(500); // a stall
    expect(seen.map((s) => s[0])).toEqual(['a', 'b', 'a', 'b']);
    expect(seen[0][1]).toBeCloseTo(10.02, 10);
    expect(seen[0][2]).toBeCloseTo(0.02, 10);
    expect(seen[2][2]).toBeCloseTo(1 / 30, 10);
  });

  it('adding the same hook twice calls it once per frame, and its remover takes it out', () => {
    const fn = vi.fn();
    const remove = addFrameHook(fn);
    addFrameHook(fn);
    frame();
    expect(fn).toHaveBeenCalledTimes(1);
    remove();
    frame();
    expect(fn).toHaveBeenCalledTimes(1);
  });
});

describe('pausing while hidden', () => {
  it('a hidden page requests no frames and does not advance a flight; the first step after showing is small', () => {
    const steps = [];
    addFrameHook((t, dt) => steps.push(dt));
    flyCameraTo({ x: 0, y: 0, z: 3 }, { x: 0, y: 0, z: 0 }, 1, null);
    frame(33);
    const before = view.camera.position.clone();
    setHidden(true);
    expect(pendingFrame).toBeNull();
    nowMs += 60_000; // a minute in the background
    setHidden(false);
    frame(16);
    expect(steps.at(-1)).toBeCloseTo(0.016, 10);
    expect(view.camera.position.distanceTo(before)).toBeLessThan(0.5);
    expect(isFlying()).toBe(true);
  });
});

describe('camera flight', () => {
  it('reaches the end exactly and calls its completion once, in a later task', async () => {
    const done = vi.fn();
    flyCameraTo({ x: 1, y: 2, z: 3 }, { x: 0.5, y: 0, z: 0 }, 0.1, done);
    frame(33);
    frame(33);
    expect(done).not.toHaveBeenCalled();
    frame(33);
    frame(33);
    expect(view.camera.position.toArray()).toEqual([1, 2, 3]);
    expect(view.controls.target.toArray()).toEqual([0.5, 0, 0]);
    expect(done).not.toHaveBeenCalled();
    await new Promise((r) => setTimeout(r, 0));
    expect(done).toHaveBeenCalledTimes(1);
    expect(isFlying()).toBe(false);
  });

  it('a new flight replaces a running one, whose completion is lost', async () => {
    const first = vi.fn();
    const second = vi.fn();
    flyCameraTo({ x: 1, y: 1, z: 1 }, { x: 0, y: 0, z: 0 }, 0.1, first);
    frame(33);
    flyCameraTo({ x: 2, y: 2, z: 2 }, { x: 0, y: 0, z: 0 }, 0.05, second);
    for (let i = 0; i < 4; i++) frame(33);
    await new Promise((r) => setTimeout(r, 0));
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
  });
});

describe('automatic degrading', () => {
  it('three slow seconds from full give medium and one event; at low no further event is sent', () => {
    const events = [];
    const listener = (e) => events.push(e.detail);
    window.addEventListener('brain:qualityDegrade', listener);
    // 10 frames per second for three seconds.
    for (let i = 0; i < 30; i++) frame(100);
    expect(view.config.performance.currentTier).toBe('medium');
    expect(events).toHaveLength(1);
    expect(events[0]).toMatchObject({ tier: 'medium', from: 'full' });
    expect(view.config.neurons._updateStep).toBe(300);
    expect(view.config.starfield.count).toBe(800);

    expect(degradeQuality()).toBe('low');
    expect(degradeQuality()).toBeNull();
    window.removeEventListener('brain:qualityDegrade', listener);
    expect(events.map((e) => e.tier)).toEqual(['medium', 'low']);
  });
});
