// Defaults of the 3D sections of the configuration record. Data only: config.js
// clones these into a fresh record. Lobe records, centres and weights come from the
// brain module's lobe table so there is exactly one copy of them.
import { LOBES, LOBE_CENTERS, LOBE_CONNECTIVITY } from '../scene/brain/lobes.js';

export const SCENE_SECTIONS = {
  version: '7.0.0',
  versionName: 'Veltrix v7.0-beta',

  neurons: { totalCount: 15000, minSize: 0.15, maxSize: 0.5, segments: 16, _updateStep: 500 },

  brain: {
    cortex: { semiAxes: [1, 1.2, 0.85] },
    fissureDepth: 0.85,
    gyrification: 0.12,
    sulcusDepth: 0.06,
    gyrusCount: 12,
    cortexThickness: 0.04,
    cerebellum: { semiAxes: [0.5, 0.4, 0.3], center: [0, -0.55, -0.6], lobules: 8 },
    brainstem: { radius: 0.12, height: 0.45, center: [0, -0.35, -0.2] },
    meshResolution: 200,
    useRealGeometry: true,
  },

  camera: {
    fov: 45,
    near: 0.1,
    far: 100,
    position: { x: 5, y: 3, z: 5 },
    damping: 0.08,
    rotateSpeed: 0.5,
    zoomSpeed: 0.8,
    minDistance: 1.5,
    maxDistance: 20,
  },

  regions: LOBES,
  connectivityMatrix: LOBE_CONNECTIVITY,
  regionCenters: LOBE_CENTERS,

  outline: { color: 0x3a5a85, opacity: 0.1, segments: 24 },
  surface: { color: 0x142040, opacity: 0.04, segments: 64 },

  animation: { pulseSpeed: 0.3, rotationSpeed: 0.0008, autoRotate: true, glowIntensity: 0.03 },
  flyTo: { duration: 1.2, distance: 3.5 },
  tour: { dwellTime: 3000, transitionDuration: 1500, autoStart: false },

  starfield: { count: 1500, opacity: 0.5, twinkleSpeed: 1.5, twinkleAmount: 0.15 },
  bloom: { strength: 0.02, radius: 0.15, threshold: 0.95, pulseStrength: 0.02, pulseThreshold: 0.15 },
  performance: {
    targetFps: 30,
    watchIntervalMs: 2000,
    degradeThreshold: 3,
    currentTier: 'full',
    qualityTiers: [
      { id: 'full', label: '完整', pixelRatio: 2, starCount: 1500, updateStep: 500 },
      { id: 'medium', label: '中档', pixelRatio: 1.5, starCount: 800, updateStep: 300 },
      { id: 'low', label: '低档', pixelRatio: 1, starCount: 400, updateStep: 200 },
    ],
  },

  loading: { minDisplay: 800, fadeDuration: 600 },
  signal: { enabled: true, autoDemo: false, chainLength: 3, chainDelay: 800, demoInterval: 3000 },
  interaction: { slicing: true, heatmap: true, compare: true },
  connectome: { visible: false, fiberOpacity: 0.15 },
  atlas: { current: 'desikan-killiany', fiberMinWeight: 0.35 },

  engine: {
    useCustomShaders: true,
    instancedNeurons: true,
    lodEnabled: true,
    lodDistances: [4, 8, 15],
    gpuCompute: false,
  },

  multiScale: {
    enabled: true,
    levels: [
      { id: 'macro', label: '宏观', above: 8, count: 500000, size: 0.04, opacity: 0.15 },
      { id: 'meso', label: '中观', above: 3, count: 50000, size: 0.08, opacity: 0.35 },
      { id: 'micro', label: '微观', above: 1, count: 5000, size: 0.15, opacity: 0.65 },
      { id: 'nano', label: '纳观', above: 0, count: 200, size: 0.4, opacity: 0.9 },
    ],
    realCount: 86000000000,
    corticalCount: 16000000000,
    cerebellarCount: 69000000000,
  },
};
