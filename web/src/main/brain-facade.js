// The brain facade: the one object through which the page drives the 3D brain. It
// builds the scene on a container, flies the camera to regions, owns the guided tour
// and tells the page what happens through its events. Published as window.__brain.
import { EventEmitter } from './emitter.js';
import { CONFIG, mergeConfig } from './config.js';
import { Tour } from './tour.js';
import { createBrainOutline, createBrainSurface } from '../scene/brain/surface.js';
import { getRegionCenter, lookupRegion } from '../scene/brain/regions.js';
import { hideRegionLabel, showRegionLabel } from '../scene/brain/region-label.js';
import { createRegionNeurons } from '../scene/neurons/region-neurons.js';
import { installPicking } from './picking.js';
import { wireDensityButtons } from './density.js';
import { setTimer, clearTimer } from '../lib/clock.js';
import { setText } from '../lib/escape.js';
import { addLights, createStarfield, disposeScene, initScene, view } from '../scene/core/scene.js';
import {
  addFrameHook,
  clearFrameHooks,
  flyCameraTo,
  resetCamera,
  setFrameNeurons,
  startRenderLoop,
  stopRenderLoop,
} from '../scene/core/render-loop.js';

const START_SCALE = 0.3;
const LABEL_LINGER_MS = 2000;

// Lobes fly to their configured centres; atlas regions to their own record's centre,
// so a search result or link naming an atlas region lands on it.
function centerOf(config, id) {
  const c = config.regionCenters?.[id] ?? getRegionCenter(id);
  if (!c) return null;
  return Array.isArray(c) ? { x: c[0], y: c[1], z: c[2] } : { x: c.x, y: c.y, z: c.z };
}

export class Mindweave extends EventEmitter {
  constructor(container, config) {
    super();
    this.config = mergeConfig(CONFIG, config);
    const el = typeof container === 'string' ? globalThis.document?.querySelector(container) : container;
    if (!el) throw new Error(`[Mindweave] 容器不存在: ${container}`);
    this.container = el;
    this.tour = null;
    this.neurons = null;
    this.surface = null;
    this.outline = null;
    // Filled by the boot and by feature modules when they start.
    this.signals = null;
    this.connectome = null;
    this.pathology = null;
    this._labelTimer = null;
    this._readyTimer = null;

    const { scene, camera, renderer, controls } = initScene(el, this.config);
    Object.assign(this, { scene, camera, renderer, controls });
    addLights();
    createStarfield();
    this.surface = createBrainSurface(scene, this.config) || null;
    this.outline = createBrainOutline(scene, this.config) || null;
    this._createNeurons(START_SCALE);

    wireDensityButtons(this);
    this._removePicking = installPicking(this, el);
    // The tour needs no per-frame work: flight completions and its dwell timer drive it.
    startRenderLoop();

    this._readyTimer = setTimer(() => {
      this._readyTimer = null;
      globalThis.document?.getElementById('loading-overlay')?.classList.add('hidden');
      this._emit('ready', { timestamp: Date.now() });
    }, this.config.loading.minDisplay);
  }

  get composer() {
    return view.composer;
  }

  _createNeurons(scale) {
    this.neurons?.dispose?.();
    this.neurons = createRegionNeurons(this.scene, this.config, scale) || null;
    setFrameNeurons(this.neurons);
    return this.neurons;
  }

  /** fn(t, dt) every frame; returns a function that removes it. */
  addFrameHook(fn) {
    return addFrameHook(fn);
  }

  setScale(scale) {
    if (!this._createNeurons(scale)) return;
    setText('stat-neurons', this.getStats().neuronCount.toLocaleString());
    this._emit('scaleChange', { scale });
  }

  flyTo(regionId, onDone) {
    const region = lookupRegion(regionId);
    if (!region) return false;
    const center = centerOf(this.config, regionId);
    if (!center) return false;
    const d = this.config.flyTo.distance;
    const end = { x: center.x + 0.7 * d, y: center.y + 0.4 * d, z: center.z + 0.7 * d };
    clearTimer(this._labelTimer);
    this._labelTimer = null;
    showRegionLabel(region.name, region.desc, region.color, globalThis.innerWidth / 2, globalThis.innerHeight / 2);
    flyCameraTo(end, center, this.config.flyTo.duration, () => {
      this._labelTimer = setTimer(() => {
        this._labelTimer = null;
        this.hideLabel();
      }, LABEL_LINGER_MS);
      this._emit('flyToEnd', { regionId, region });
      if (typeof onDone === 'function') onDone();
    });
    this._emit('flyToStart', { regionId, region });
    return true;
  }

  hideLabel() {
    hideRegionLabel();
  }

  resetView() {
    resetCamera();
    this._emit('viewReset', {});
  }

  startTour(options = {}) {
    if (!this.tour) this.tour = new Tour(this);
    return this.tour.start(options);
  }

  stopTour() {
    return this.tour ? this.tour.stop() : false;
  }

  nextStep() {
    this.tour?.next();
  }

  prevStep() {
    this.tour?.prev();
  }

  setMode(mode) {
    this.config.mode = mode;
    this._emit('modeChange', { mode });
  }

  getStats() {
    const n = this.neurons;
    return {
      neuronCount: n ? (typeof n.count === 'number' ? n.count : n.mesh?.count ?? 0) : 0,
      regionCount: this.config.regions.length,
      isTouring: !!this.tour?.running,
      mode: this.config.mode || 'educational',
      version: this.config.version,
    };
  }

  getRegionInfo(id) {
    return lookupRegion(id) || null;
  }

  activateRegion(id, duration = 2) {
    const neurons = this.neurons;
    if (neurons?.activate) {
      neurons.activate(id, 1);
      setTimer(() => neurons.activate(id, -0.5), duration * 1000);
    }
    this._emit('regionActivated', { regionId: id, duration });
  }

  /** Switches the pathology through the pathology module once it has attached itself (brain.pathology). */
  setPathology(mode, options) {
    const p = this.pathology;
    if (!p?.setPathology) return false;
    // options.source "analysis" marks a switch the medical analysis made (not the user's choice).
    if (p.setPathology(mode, options) === false) return false;
    this._emit('pathologyChange', { mode, pathology: this.getPathology() });
    return true;
  }

  getPathology() {
    return this.pathology?.getCurrentPathology?.() ?? null;
  }

  destroy() {
    this.stopTour();
    stopRenderLoop();
    clearFrameHooks();
    clearTimer(this._labelTimer);
    clearTimer(this._readyTimer);
    this._removePicking?.();
    this.neurons?.dispose?.();
    this.surface?.dispose?.();
    disposeScene();
    this._clearListeners();
    this.tour = null;
    this.neurons = null;
    this.surface = null;
  }
}
