import { describe, it, expect, vi, beforeEach, afterEach } from 'vitest';
import * as THREE from 'three';
import { signalRoute } from '../../../src/scene/brain/signal-route.js';
import { createSignalSystem } from '../../../src/scene/brain/signals.js';
import { LOBE_IDS, LOBE_CONNECTIVITY } from '../../../src/scene/brain/lobes.js';
import { setClock } from '../../../src/lib/clock.js';
import { createConfig } from '../../../src/main/config.js';

// A clock whose timers run when the test advances it.
function manualClock() {
  let t = 0;
  let timers = [];
  let next = 1;
  const clock = {
    now: () => t,
    setTimeout: (fn, ms) => {
      timers.push({ id: next, at: t + ms, fn });
      return next++;
    },
    clearTimeout: (id) => {
      timers = timers.filter((x) => x.id !== id);
    },
    setInterval: (fn, ms) => {
      const id = next++;
      const arm = (at) => timers.push({ id, at, fn: () => { arm(at + ms); fn(); } });
      arm(t + ms);
      return id;
    },
    clearInterval: (id) => clock.clearTimeout(id),
  };
  setClock(clock);
  return {
    advance(ms) {
      const end = t + ms;
      for (;;) {
        timers.sort((a, b) => a.at - b.at);
        const due = timers[0];
        if (!due || due.at > end) break;
        timers.shift();
        t = due.at;
        due.fn();
      }
      t = end;
    },
  };
}

describe('signal route', () => {
  it.each([
    ['motor', 3, ['cerebellum', 'brainstem', 'frontal']],
    ['frontal', 3, ['motor', 'cerebellum', 'brainstem']],
    ['occipital', 2, ['parietal', 'frontal']],
    ['temporal', 1, ['frontal']],
  ])('from %s follows the strongest unvisited connection for %i hops', (start, hops, expected) => {
    expect(signalRoute(start, hops, LOBE_IDS, LOBE_CONNECTIVITY).map((h) => h.to)).toEqual(expected);
  });

  it('stops early when no unvisited neighbour is left', () => {
    const ids = ['a', 'b', 'c'];
    const m = [[0, 0.5, 0], [0.5, 0, 0], [0, 0, 0]];
    expect(signalRoute('a', 3, ids, m)).toEqual([{ from: 'a', to: 'b', weight: 0.5 }]);
    expect(signalRoute('ghost', 3, ids, m)).toEqual([]);
  });
});

describe('signal system', () => {
  let scene;
  let system;
  let clock;
  const arrivals = [];
  const onArrive = (e) => arrivals.push(e.detail);

  beforeEach(() => {
    clock = manualClock();
    scene = new THREE.Scene();
    system = createSignalSystem(scene, createConfig());
    arrivals.length = 0;
    window.addEventListener('brain:activateRegion', onArrive);
  });
  afterEach(() => {
    system.dispose();
    window.removeEventListener('brain:activateRegion', onArrive);
  });

  const run = (seconds, dt = 0.02) => {
    for (let s = 0; s < seconds; s += dt) {
      clock.advance(dt * 1000);
      system.update(s, dt);
    }
  };

  it('draws one path for every lobe pair above 0.3 into the "signal-system" group', () => {
    expect(system.getStatus().totalPaths).toBe(11);
    expect(scene.getObjectByName('signal-system')).toBe(system.group);
  });

  it('sends a pulse along each path of a lobe without a target, and only the joining one with it', () => {
    expect(system.pulse('motor')).toBe(4); // frontal, parietal, cerebellum, brainstem
    expect(system.pulse('motor', 'cerebellum')).toBe(1);
    expect(system.getStatus().activeCount).toBe(5);
  });

  it('removes a pulse after it has travelled, faded and been released', () => {
    system.pulse('frontal', 'motor', { speed: 1 });
    expect(system.group.children).toHaveLength(1);
    run(2);
    expect(system.getStatus().activeCount).toBe(0);
    expect(system.group.children).toHaveLength(0);
  });

  it('runs a chain from motor through cerebellum and brainstem to frontal, activating each on arrival', () => {
    system.chain('motor', 3, 0.8);
    run(6);
    expect(arrivals.map((a) => a.regionId)).toEqual(['cerebellum', 'brainstem', 'frontal']);
    expect(arrivals.every((a) => a.duration === 1.5)).toBe(true);
  });

  it('fires hop r of a chain r x delay seconds after the call', () => {
    system.chain('motor', 3, 0.8);
    expect(system.getStatus().activeCount).toBe(1);
    clock.advance(799);
    expect(system.getStatus().activeCount).toBe(1);
    clock.advance(1);
    expect(system.getStatus().activeCount).toBe(2);
    clock.advance(800);
    expect(system.getStatus().activeCount).toBe(3);
  });

  it('starts the demo, and a second toggle stops it and clears every pulse and pending hop', () => {
    expect(system.toggleDemo()).toBe(true);
    expect(system.getStatus()).toMatchObject({ demoRunning: true });
    expect(system.getStatus().activeCount).toBeGreaterThan(0);
    expect(system.toggleDemo()).toBe(false);
    expect(system.getStatus()).toMatchObject({ activeCount: 0, demoRunning: false });
    clock.advance(10000);
    expect(system.getStatus().activeCount).toBe(0);
  });

  it('starts a chain from the next lobe in turn every demo interval', () => {
    const spy = vi.spyOn(system, 'chain');
    system.startDemo();
    run(6.1, 0.05);
    system.stopDemo();
    const routes = arrivals.map((a) => a.regionId);
    // frontal's chain goes to motor first, motor's to cerebellum first.
    expect(routes[0]).toBe('motor');
    expect(routes).toContain('cerebellum');
    spy.mockRestore();
  });
});
