// The render loop: one animation-frame loop for the whole page. Each frame advances
// the camera flight, auto-rotation, neurons, star field, exposure and bloom pulse,
// the scene updaters and then the frame hooks, and draws through the composer.
// The time step is capped at 1/30 s; the loop pauses while the page is hidden.
import { emitBrainEvent } from '../../lib/events.js';
import { setText } from '../../lib/escape.js';
import {
  createStarfield,
  setBloomIntensity,
  setBloomThreshold,
  updateDynamicExposure,
  updateStarfield,
  view,
} from './scene.js';
import { createFlight, stepFlight } from './camera-flight.js';
import { pulseOffset, pulseThreshold } from './exposure.js';
import { createFpsWindow, lowerTierId, tierById } from './quality.js';

const MAX_DT = 1 / 30;
// A hook failing this many frames in a row is dropped, so a broken feature cannot keep
// the page busy throwing; a single failure only skips that hook for the frame.
const HOOK_FAILURE_LIMIT = 60;

const hooks = [];
const sceneUpdaters = [];
let running = false;
let frameId = null;
let lastTime = 0;
let flight = null;
let fpsWindow = null;
let neurons = null;
let probe = null;
let numberFormat = null;

function makeEntry(fn, kind) {
  return { fn, kind, failures: 0, reported: false };
}

function addTo(list, fn, kind) {
  if (typeof fn !== 'function') return () => {};
  if (!list.some((e) => e.fn === fn)) list.push(makeEntry(fn, kind));
  return () => {
    const i = list.findIndex((e) => e.fn === fn);
    if (i >= 0) list.splice(i, 1);
  };
}

/** Registers fn(t, dt), called every frame after the scene's own updates. Returns a remover. */
export function addFrameHook(fn) {
  return addTo(hooks, fn, '帧回调');
}

/** Registers fn(t, dt) among the scene's own updates (signal pulses, EEG electrodes, heat map). */
export function addSceneUpdater(fn) {
  return addTo(sceneUpdaters, fn, '场景更新');
}

/** The region-neuron object the loop updates and counts ({update(t, dt), count}). */
export function setFrameNeurons(n) {
  neurons = n;
}

function runList(list, t, dt) {
  for (let i = 0; i < list.length; i++) {
    const entry = list[i];
    try {
      entry.fn(t, dt);
      entry.failures = 0;
    } catch (err) {
      entry.failures++;
      if (!entry.reported) {
        entry.reported = true;
        console.warn(`[RenderLoop] ${entry.kind}出错，本帧跳过:`, err);
      }
      if (entry.failures >= HOOK_FAILURE_LIMIT) {
        console.warn(`[RenderLoop] ${entry.kind}连续失败 ${HOOK_FAILURE_LIMIT} 帧，已移除`);
        list.splice(i, 1);
        i--;
      }
    }
  }
}

function neuronCount() {
  const n = neurons;
  if (!n) return 0;
  if (typeof n.count === 'number') return n.count;
  return n.mesh?.count ?? 0;
}

function writeStats(fps) {
  setText('stat-fps', Math.round(fps));
  if (!numberFormat) numberFormat = new Intl.NumberFormat(globalThis.navigator?.language || 'zh-CN');
  setText('stat-neurons', numberFormat.format(neuronCount()));
}

function frame(now) {
  frameId = requestAnimationFrame(frame);
  const probeStart = probe ? performance.now() : 0;
  const dt = Math.min(MAX_DT, Math.max(0, (now - lastTime) / 1000));
  lastTime = now;
  const { camera, controls, config } = view;
  if (!camera) return;

  const closed = fpsWindow.frame(now);
  if (closed) {
    writeStats(closed.fps);
    if (closed.degrade) degradeQuality();
  }

  if (flight) {
    if (stepFlight(flight, dt, camera, controls)) {
      const done = flight.onComplete;
      flight = null;
      if (done) setTimeout(done, 0);
    }
  }

  const anim = config.animation;
  if (!flight) {
    controls.autoRotate = !!anim.autoRotate;
    if (anim.autoRotate) controls.autoRotateSpeed = anim.rotationSpeed * 1000;
  }
  controls.update(dt);

  const t = now / 1000;
  if (neurons) {
    try {
      neurons.update(t, dt);
    } catch (err) {
      if (!neurons._frameErrorReported) console.warn('[RenderLoop] 神经元更新出错:', err);
      neurons._frameErrorReported = true;
    }
  }
  updateStarfield(t);
  updateDynamicExposure();

  const bloom = config.bloom;
  const o = pulseOffset(t, anim.pulseSpeed);
  setBloomIntensity(o * bloom.pulseStrength);
  setBloomThreshold(pulseThreshold(bloom.threshold, o, bloom.pulseThreshold));

  runList(sceneUpdaters, t, dt);
  const hooksStart = probe ? performance.now() : 0;
  runList(hooks, t, dt);
  const hooksEnd = probe ? performance.now() : 0;

  if (view.composer) view.composer.render(dt);
  else view.renderer.render(view.scene, camera);

  if (probe) recordProbe(probeStart, hooksStart, hooksEnd);
}

// Timing probe for the frame benchmark: only when the page was opened with
// window.__frameProbe set; normal runs pay one null check per frame.
function setupProbe() {
  const p = globalThis.__frameProbe;
  if (!p || typeof p !== 'object') return null;
  const size = p.size > 0 ? p.size : 600;
  p.size = size;
  p.loopMs = new Float64Array(size);
  p.hooksMs = new Float64Array(size);
  p.count = 0;
  return p;
}

function recordProbe(start, hooksStart, hooksEnd) {
  const end = performance.now();
  const i = probe.count % probe.size;
  probe.hooksMs[i] = hooksEnd - hooksStart;
  probe.loopMs[i] = end - start - (hooksEnd - hooksStart);
  probe.count++;
}

function onVisibility() {
  if (!running) return;
  if (document.hidden) {
    if (frameId != null) cancelAnimationFrame(frameId);
    frameId = null;
  } else if (frameId == null) {
    // Fresh timestamps, so the first frame after a pause has a small step.
    lastTime = performance.now();
    fpsWindow.restart(lastTime);
    frameId = requestAnimationFrame(frame);
  }
}

/** Starts the loop once; later calls do nothing. */
export function startRenderLoop() {
  if (running) return false;
  running = true;
  fpsWindow = createFpsWindow(view.config.performance);
  probe = setupProbe();
  lastTime = performance.now();
  fpsWindow.restart(lastTime);
  document.addEventListener('visibilitychange', onVisibility);
  if (!document.hidden) frameId = requestAnimationFrame(frame);
  return true;
}

export function stopRenderLoop() {
  if (frameId != null) cancelAnimationFrame(frameId);
  frameId = null;
  running = false;
  flight = null;
  document.removeEventListener('visibilitychange', onVisibility);
}

/** Forgets hooks and neurons (for a destroyed view). */
export function clearFrameHooks() {
  hooks.length = 0;
  sceneUpdaters.length = 0;
  neurons = null;
}

export function isFlying() {
  return flight !== null;
}

/** Replaces any running flight with one to position/target; its onComplete runs in a new task. */
export function flyCameraTo(position, target, duration, onComplete) {
  const { camera, controls, config } = view;
  if (!camera) return;
  flight = createFlight(camera, controls, position, target, duration ?? config.flyTo.duration, onComplete);
  controls.autoRotate = false;
}

/** Drops the flight and puts camera and target back to the start view. */
export function resetCamera() {
  const { camera, controls, config } = view;
  flight = null;
  if (!camera) return;
  const p = config.camera.position;
  controls.target.set(0, 0, 0);
  camera.position.set(p.x, p.y, p.z);
  controls.autoRotate = !!config.animation.autoRotate;
  controls.update();
}

/** Applies a tier: pixel-ratio cap, star count (field rebuilt), neuron update step. */
export function applyQualityTier(tierId) {
  const { renderer, config } = view;
  const perf = config.performance;
  const tier = tierById(perf, tierId);
  if (renderer) {
    renderer.setPixelRatio(Math.min(globalThis.devicePixelRatio || 1, tier.pixelRatio));
    view.composer?.setPixelRatio?.(renderer.getPixelRatio());
  }
  config.starfield.count = tier.starCount;
  if (view.scene) createStarfield();
  config.neurons._updateStep = tier.updateStep;
  perf.currentTier = tier.id;
  return tier;
}

/** One tier down (never below the last); tells the page with "brain:qualityDegrade". */
export function degradeQuality() {
  const perf = view.config.performance;
  const from = perf.currentTier;
  const next = lowerTierId(from);
  if (!next) return null;
  applyQualityTier(next);
  emitBrainEvent('qualityDegrade', { tier: next, from });
  return next;
}
