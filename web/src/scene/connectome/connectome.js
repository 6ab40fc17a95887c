// The connectome: glowing fibre bundles between the seven lobes with a slow breathing of
// their brightness, and beside it a spiking network whose live firing the toolbar shows.

import { LOBES, LOBE_CENTERS, LOBE_CONNECTIVITY } from '../brain/lobes.js';
import { buildFibreBundles } from './fibre-bundles.js';
import { createNetworkPopulation } from './network-population.js';

const HIGHLIGHT_ON = 0.6;
const HIGHLIGHT_OFF = 0.05;

/**
 * Builds the bundles (hidden) into the scene. Returns {show, hide, toggle, isVisible,
 * highlight, highlightConnection, resetHighlight, update, getStats, initNetwork, stepNetwork,
 * getNetworkState, injectStimulus, getNetwork, group, dispose}.
 */
export function createConnectome(scene, config) {
  const lobes = Array.isArray(config?.regions) && config.regions.length ? config.regions : LOBES;
  const ids = lobes.map((l) => l.id);
  const { group, bundles } = buildFibreBundles({
    ids,
    centers: config?.regionCenters || LOBE_CENTERS,
    colors: Object.fromEntries(lobes.map((l) => [l.id, l.color])),
    matrix: config?.connectivityMatrix || LOBE_CONNECTIVITY,
  });
  group.visible = !!config?.connectome?.visible;
  scene?.add(group);

  // Each bundle's resting brightness; a highlight changes it, breathing only modulates it.
  const base = new Float64Array(bundles.length);
  const resetHighlight = () => bundles.forEach((b, k) => {
    base[k] = 0.25 + 0.35 * b.strength;
    b.material.opacity = base[k];
  });
  resetHighlight();

  function applyHighlight(match) {
    bundles.forEach((b, k) => {
      base[k] = match(b) ? HIGHLIGHT_ON : HIGHLIGHT_OFF;
      b.material.opacity = base[k];
    });
  }

  /** Lights the bundle between a and b (either order) and dims every other. */
  function highlightConnection(a, b) {
    applyHighlight((x) => (x.from === a && x.to === b) || (x.from === b && x.to === a));
  }

  /** One lobe: lights every bundle touching it; null resets. */
  function highlight(lobeId, other) {
    if (!lobeId) return resetHighlight();
    if (other) return highlightConnection(lobeId, other);
    return applyHighlight((x) => x.from === lobeId || x.to === lobeId);
  }

  function update(time) {
    if (!group.visible) return;
    for (let k = 0; k < bundles.length; k++) {
      const c = 0.5 + 0.5 * Math.sin(0.7 * k + 0.5 * time);
      bundles[k].material.opacity = base[k] * (0.6 + 0.4 * c);
    }
  }

  const network = createNetworkPopulation();
  const getStats = () => ({
    totalBundles: bundles.length,
    totalFibers: bundles.reduce((n, b) => n + b.fiberCount, 0),
    regionConnections: bundles.map(({ from, to, strength, fiberCount }) => ({ from, to, strength, fiberCount })),
  });

  return {
    group,
    bundles,
    show: () => {
      group.visible = true;
    },
    hide: () => {
      group.visible = false;
    },
    /** Sets visibility, or flips it without an argument; returns the new state. */
    toggle(visible) {
      group.visible = typeof visible === 'boolean' ? visible : !group.visible;
      return group.visible;
    },
    isVisible: () => group.visible,
    highlight,
    highlightConnection,
    resetHighlight,
    update,
    getStats,
    // The names other modules know the connectome's operations by.
    getConnectomeStats: getStats,
    resetConnectionHighlight: resetHighlight,
    updateConnectome: update,
    initNetwork: (size) => network.init(size),
    stepNetwork: () => network.step(),
    getNetworkState: () => network.getState(),
    injectStimulus: (indices, current) => network.injectStimulus(indices, current),
    getNetwork: () => network.get(),
    dispose() {
      group.removeFromParent();
      for (const b of bundles) {
        b.group.traverse((o) => o.geometry?.dispose());
        b.material.dispose();
      }
    },
  };
}
