// Signal propagation between the lobes: glowing pulses that travel along curved paths,
// chains of pulses that hop to the strongest unvisited neighbour, and a looping demo.

import * as THREE from 'three';
import { LOBES, LOBE_CENTERS, LOBE_CONNECTIVITY } from './lobes.js';
import { signalRoute } from './signal-route.js';
import { createSignalMaterial } from './signal-material.js';
import { setTimer, clearTimer, setRepeating, clearRepeating } from '../../lib/clock.js';
import { emitBrainEvent } from '../../lib/events.js';

const PATH_MIN_WEIGHT = 0.3;
const TUBE_SEGMENTS = 48;
const TUBE_SIDES = 4;
const FADE_START = 1.2;
const ACTIVATION_SECONDS = 1.5;

function curveBetween(a, b) {
  const start = new THREE.Vector3(...a);
  const end = new THREE.Vector3(...b);
  const control = start.clone().add(end).multiplyScalar(0.5);
  control.y += 0.15;
  return new THREE.QuadraticBezierCurve3(start, control, end);
}

function tubeFor(curve, weight) {
  return new THREE.TubeGeometry(curve, TUBE_SEGMENTS, Math.max(0.005, weight * 0.02), TUBE_SIDES, false);
}

/**
 * Builds the "signal-system" group and its paths. Returns {pulse, chain, startDemo, stopDemo,
 * toggleDemo, isDemoRunning, update(time, dt), getStatus, dispose}.
 */
let current = null;

export function createSignalSystem(scene, config) {
  current?.dispose();
  const lobes = Array.isArray(config?.regions) && config.regions.length ? config.regions : LOBES;
  const ids = lobes.map((l) => l.id);
  const colorOf = Object.fromEntries(lobes.map((l) => [l.id, l.color || '#4488ff']));
  const centers = config?.regionCenters || LOBE_CENTERS;
  const matrix = config?.connectivityMatrix || LOBE_CONNECTIVITY;
  const settings = config?.signal || {};

  const group = new THREE.Group();
  group.name = 'signal-system';
  scene?.add(group);

  const paths = [];
  for (let i = 0; i < ids.length; i++) {
    for (let j = i + 1; j < ids.length; j++) {
      const w = matrix[i]?.[j] ?? 0;
      if (w > PATH_MIN_WEIGHT && centers[ids[i]] && centers[ids[j]]) {
        const curve = curveBetween(centers[ids[i]], centers[ids[j]]);
        paths.push({ from: ids[i], to: ids[j], weight: w, curve, geometry: tubeFor(curve, w), shared: true });
      }
    }
  }

  const pulses = [];
  const chainTimers = new Set();
  let demoTimer = null;
  let demoIndex = 0;

  function weightBetween(a, b) {
    const i = ids.indexOf(a);
    const j = ids.indexOf(b);
    return i < 0 || j < 0 ? 0 : matrix[i]?.[j] ?? 0;
  }

  function addPulse(path, from, options) {
    const reverse = path.from !== from;
    const material = createSignalMaterial(colorOf[from], 0.08 + path.weight * 0.05, reverse);
    const mesh = new THREE.Mesh(path.geometry, material);
    mesh.frustumCulled = false;
    group.add(mesh);
    pulses.push({
      mesh, material, path, progress: 0, alpha: 0.8, fading: false,
      speed: options.speed ?? 0.3 + path.weight * 0.3,
      onComplete: options.onComplete,
    });
  }

  /** Sends a pulse along each path between from and to (every path of from without to). */
  function pulse(from, to, options = {}) {
    let sent = 0;
    for (const path of paths) {
      const touches = path.from === from || path.to === from;
      if (!touches) continue;
      if (to && path.from !== to && path.to !== to) continue;
      addPulse(path, from, options);
      sent++;
    }
    // A chain may hop over a weak link that has no permanent path: draw one for this pulse.
    if (!sent && to && centers[from] && centers[to] && weightBetween(from, to) > 0) {
      const w = weightBetween(from, to);
      const curve = curveBetween(centers[from], centers[to]);
      addPulse({ from, to, weight: w, curve, geometry: tubeFor(curve, w), shared: false }, from, options);
      sent = 1;
    }
    return sent;
  }

  /** Fires hop r of the route r x delay seconds after the call; each arrival activates its lobe. */
  function chain(start, hops = 3, delay = 0.8) {
    const route = signalRoute(start, hops, ids, matrix);
    route.forEach((hop, r) => {
      const fire = () => {
        let arrived = false;
        pulse(hop.from, hop.to, {
          speed: 0.4 + hop.weight * 0.4,
          onComplete: () => {
            if (arrived) return;
            arrived = true;
            emitBrainEvent('activateRegion', { regionId: hop.to, duration: ACTIVATION_SECONDS });
          },
        });
      };
      if (r === 0) {
        fire();
        return;
      }
      const id = setTimer(() => {
        chainTimers.delete(id);
        fire();
      }, r * delay * 1000);
      chainTimers.add(id);
    });
    return route;
  }

  function removePulse(k) {
    const p = pulses[k];
    p.mesh.removeFromParent();
    p.material.dispose();
    if (!p.path.shared) p.path.geometry.dispose();
    pulses.splice(k, 1);
  }

  function clearPulses() {
    for (const id of chainTimers) clearTimer(id);
    chainTimers.clear();
    while (pulses.length) removePulse(pulses.length - 1);
  }

  function demoStep() {
    const start = ids[demoIndex % ids.length];
    demoIndex++;
    chain(start, 3, 0.6);
  }

  function startDemo() {
    if (demoTimer !== null) return false;
    demoStep();
    demoTimer = setRepeating(demoStep, settings.demoInterval ?? 3000);
    return true;
  }

  function stopDemo() {
    const was = demoTimer !== null;
    clearRepeating(demoTimer);
    demoTimer = null;
    clearPulses();
    return was;
  }

  /** Stops a running demo (or live pulses); otherwise starts it. Returns true when now running. */
  function toggleDemo() {
    if (demoTimer !== null || pulses.length) {
      stopDemo();
      return false;
    }
    startDemo();
    return true;
  }

  function update(time, dt) {
    for (let k = pulses.length - 1; k >= 0; k--) {
      const p = pulses[k];
      p.progress += dt * p.speed;
      if (!p.fading && p.progress >= FADE_START) {
        p.fading = true;
        p.onComplete?.();
      }
      if (p.fading) {
        p.alpha -= 2 * dt;
        if (p.alpha <= 0) {
          removePulse(k);
          continue;
        }
      }
      p.material.uniforms.uSignalProgress.value = p.progress;
      p.material.uniforms.uSignalAlpha.value = p.alpha;
    }
  }

  const system = {
    group,
    pulse,
    chain,
    startDemo,
    stopDemo,
    toggleDemo,
    isDemoRunning: () => demoTimer !== null,
    update,
    getStatus: () => ({ activeCount: pulses.length, totalPaths: paths.length, demoRunning: demoTimer !== null }),
    dispose() {
      stopDemo();
      for (const path of paths) path.geometry.dispose();
      paths.length = 0;
      group.removeFromParent();
      if (current === system) current = null;
    },
  };
  current = system;
  return system;
}
