// A small 3D creature beside the brain that wears the current emotion: body and halo take
// its colour, the eyes open with arousal, the mouth follows pleasure, norepinephrine makes
// it tremble and dopamine lights its particles.
import * as THREE from 'three';
import { emotionRow } from './emotion-data.js';
import { PARTICLE_COUNT, buildAvatarParts, mouthGeometry, mouthPoints } from './avatar-parts.js';

// The mouth is rebuilt only when pleasure moved this much, so a steady mood allocates nothing.
const MOUTH_STEP = 0.005;
const BLINK_PERIOD = 5;
const BLINK_LENGTH = 0.08;

let avatar = null;

/** Pleasure, arousal, intensity, emotion and pool levels of an engine, without allocating. */
function readEngine(engine, out) {
  if (engine.esm && engine.nt) {
    out.intensity = engine.esm.emotionIntensity ?? 0.5;
    out.emotion = engine.esm.currentEmotion;
    out.pleasure = 2 * engine.nt.getPleasureLevel() - 1;
    out.arousal = 2 * engine.nt.getArousalLevel() - 1;
    out.dopamine = engine.nt.getLevel('dopamine');
    out.norepinephrine = engine.nt.getLevel('norepinephrine');
    return true;
  }
  const state = typeof engine.getState === 'function' ? engine.getState() : null;
  if (!state) return false;
  out.intensity = state.currentEmotion?.intensity ?? 0.5;
  out.emotion = state.currentEmotion?.emotion;
  out.pleasure = state.pad?.[0] ?? 0;
  out.arousal = state.pad?.[1] ?? 0;
  out.dopamine = state.ntLevels?.dopamine ?? 0.5;
  out.norepinephrine = state.ntLevels?.norepinephrine ?? 0.3;
  return true;
}

function updateMouth(a, pleasure) {
  if (Math.abs(pleasure - a.mouthPleasure) < MOUTH_STEP) return;
  a.mouthPleasure = pleasure;
  const previous = a.parts.mouth.geometry;
  a.parts.mouth.geometry = mouthGeometry(mouthPoints(pleasure, a.mouthCurve));
  previous.dispose();
}

function updateParticles(a, t, dopamine) {
  const { particles } = a.parts;
  particles.material.opacity = 0.2 + dopamine * 0.7;
  const colors = particles.geometry.getAttribute('color');
  const c = a.current;
  const array = colors.array;
  for (let n = 0; n < PARTICLE_COUNT; n++) {
    const g = 2 * t + 0.3 * n;
    array[n * 3] = c.r * (0.5 + 0.5 * Math.sin(g));
    array[n * 3 + 1] = c.g * (0.5 + 0.5 * Math.cos(0.7 * g));
    array[n * 3 + 2] = c.b * (0.5 + 0.5 * Math.sin(1.3 * g));
  }
  colors.needsUpdate = true;
}

/** One frame of the avatar; dt in seconds. Does nothing without an engine. */
export function stepAvatar(a, dt) {
  const engine = a.getEngine();
  if (!engine || !readEngine(engine, a.reading)) return false;
  a.t += dt;
  const t = a.t;
  const { intensity: i, emotion, pleasure, arousal, dopamine, norepinephrine } = a.reading;
  const { body, eyes, mouth, halo, particles, group } = a.parts;
  const k = 1 - Math.exp(-4 * dt);

  a.target.set(emotionRow(emotion).color);
  a.current.lerp(a.target, k);
  body.material.color.copy(a.current);
  body.material.emissive.copy(a.current).multiplyScalar(0.15);
  body.scale.setScalar(1 + Math.sin(2.5 * t) * i * 0.06);

  a.eyeScale += (0.7 + arousal * 0.6 - a.eyeScale) * k;
  const blink = t % BLINK_PERIOD < BLINK_LENGTH;
  for (const eye of eyes) eye.scale.set(a.eyeScale, blink ? a.eyeScale * 0.15 : a.eyeScale, a.eyeScale);

  updateMouth(a, pleasure);
  mouth.material.color.copy(a.current).multiplyScalar(1.2);

  halo.material.color.copy(a.current);
  halo.material.emissive.copy(a.current);
  halo.material.emissiveIntensity = 0.3 + i * 0.9;
  halo.material.opacity = 0.3 + i * 0.6;
  halo.scale.setScalar(1 + Math.sin(1.8 * t) * i * 0.08);
  halo.rotation.z += 0.4 * dt;

  const jitter = ((norepinephrine ?? 0.3) - 0.3) * 0.04;
  if (Math.abs(jitter) > 0.001) {
    group.position.x = a.base.x + Math.sin(15 * t) * jitter;
    group.position.y = a.base.y + Math.cos(13 * t) * jitter;
  } else {
    group.position.x = a.base.x;
    group.position.y = a.base.y;
  }

  updateParticles(a, t, dopamine ?? 0.5);
  particles.rotation.y += 0.3 * dt;
  particles.rotation.x += 0.15 * dt;
  return true;
}

/**
 * Builds the avatar once, adds it to the brain's scene and drives it from a frame hook.
 * The engine is read every frame (window.__emotionEngine unless `getEngine` is given).
 */
export function createEmotionAvatar({
  brain = globalThis.window?.__brain,
  getEngine = () => globalThis.window?.__emotionEngine || null,
} = {}) {
  if (avatar) return avatar;
  const parts = buildAvatarParts();
  const a = {
    parts,
    group: parts.group,
    getEngine,
    t: 0,
    eyeScale: 1,
    mouthPleasure: Number.NaN,
    mouthCurve: [],
    current: new THREE.Color(parts.body.material.color),
    target: new THREE.Color(),
    base: parts.group.position.clone(),
    reading: {},
    removeHook: null,
  };
  brain?.scene?.add(parts.group);
  if (typeof brain?.addFrameHook === 'function') a.removeHook = brain.addFrameHook((time, dt) => stepAvatar(a, dt));
  avatar = a;
  return a;
}

/** Takes the avatar out of the scene and frees its GPU resources. */
export function disposeEmotionAvatar() {
  if (!avatar) return;
  avatar.removeHook?.();
  avatar.group.removeFromParent();
  avatar.group.traverse((obj) => {
    obj.geometry?.dispose();
    obj.material?.dispose();
  });
  avatar = null;
}
