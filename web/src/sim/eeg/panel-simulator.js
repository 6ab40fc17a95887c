// The EEG panel simulator: four scalp channels synthesised frame by frame from the
// selected disorder's band profile, drawn as scrolling traces with a band spectrum,
// 3D markers tinted on the brain, and smoothed band levels for the medical analysis.
import { readFacade } from '../../lib/facade.js';
import { LOBE_IDS, LOBE_CENTERS } from '../../scene/brain/lobes.js';
import { BAND_NAMES } from './bands.js';
import { SIM_CHANNELS } from './montage.js';
import { profileFor } from './profiles.js';
import { synthSample, stepBandLevels } from './synthesis.js';
import { createEEGMarkers } from './eeg-markers.js';
import { buildEEGPanel } from './panel-view.js';

const RING_LENGTH = 400;
const MAX_STEP = 0.05;
const STATUS_RUNNING = ['🟢 仿真运行中', '#3dd68c'];
const STATUS_IDLE = ['⚪ 未启动', '#8899aa'];

const sim = {
  initialised: false,
  running: false,
  time: 0,
  pathology: 'normal',
  levels: new Float64Array(BAND_NAMES.length).fill(0.5),
  rings: SIM_CHANNELS.map(() => new Float32Array(RING_LENGTH)),
  markers: null,
  view: null,
};

/**
 * Creates the rings and band levels, the 3D markers (in `options.scene`, else the
 * facade's scene) and the panel content (in `options.panel`, else #eeg-panel).
 * `options.onClose` / `options.onDevice` receive the panel's close and device clicks.
 */
export function initEEGSimulator(options = {}) {
  sim.rings = SIM_CHANNELS.map(() => new Float32Array(RING_LENGTH));
  sim.levels.fill(0.5);
  sim.time = 0;
  const scene = options.scene ?? readFacade('__brain', 'scene', null);
  if (scene && !sim.markers) {
    const centers = readFacade('__brain', 'config', null)?.regionCenters || LOBE_CENTERS;
    const lobes = LOBE_IDS.filter((id) => centers[id]).map((id) => ({ id, center: centers[id] }));
    sim.markers = createEEGMarkers(scene, lobes);
  }
  const panel = options.panel ?? globalThis.document?.getElementById('eeg-panel');
  if (panel && sim.view?.panel !== panel) {
    sim.view = buildEEGPanel(panel, { onClose: options.onClose, onDevice: options.onDevice });
    sim.view?.setProfileDescription(profileFor(sim.pathology).desc);
    showStatus();
  }
  sim.initialised = true;
  return true;
}

function showStatus() {
  const [text, color] = sim.running ? STATUS_RUNNING : STATUS_IDLE;
  sim.view?.setStatus(text, color);
}

/** Sets the running flag (toggles without an argument); shows or hides the markers. */
export function toggleEEGSimulation(on) {
  sim.running = on === undefined ? !sim.running : !!on;
  sim.markers?.setVisible(sim.running);
  showStatus();
  return sim.running;
}

/** Selects a disorder's EEG profile; empty means "normal", unknown ids behave as normal. */
export function setEEGPathology(id) {
  sim.pathology = id || 'normal';
  sim.view?.setProfileDescription(profileFor(sim.pathology).desc);
}

/** Frame hook (frame time in seconds): one new sample per channel, levels, drawing. */
export function updateEEGSimulator(frameTime = 0.016) {
  if (!sim.running) return;
  const step = Math.min(frameTime, MAX_STEP);
  sim.time += step;
  const t = sim.time;
  const profile = profileFor(sim.pathology);
  SIM_CHANNELS.forEach((channel, c) => {
    const ring = sim.rings[c];
    ring.copyWithin(0, 1);
    ring[RING_LENGTH - 1] = synthSample(channel, t, profile);
  });
  stepBandLevels(sim.levels, profile);
  sim.markers?.update(t, profile.dominantBand);
  if (sim.view?.isVisible()) sim.view.draw(SIM_CHANNELS, sim.rings, sim.levels);
}

/** The five smoothed band levels {delta, theta, alpha, beta, gamma}. */
export function getSimulatedBandLevels() {
  return Object.fromEntries(BAND_NAMES.map((band, i) => [band, sim.levels[i]]));
}

export function getEEGSimulatorState() {
  return {
    isSimulating: sim.running,
    pathology: sim.pathology,
    pathologyDesc: profileFor(sim.pathology).desc,
    channels: SIM_CHANNELS.length,
    bands: BAND_NAMES.length,
  };
}

/** Copies of the four channel traces, oldest sample first, with their names. */
export function getSimulatedTraces() {
  return SIM_CHANNELS.map((channel, c) => ({ name: channel.name, data: Array.from(sim.rings[c]) }));
}

/** The panel view (status writes of the device controls go through it). */
export function getEEGPanelView() {
  return sim.view;
}

export function isEEGSimulatorInitialised() {
  return sim.initialised;
}
