// The 20-electrode 10-20 montage the device pipeline reports on, and the four scalp
// channels of the panel simulator. Data only.

/** Positions in model coordinates and the region each electrode reports for, in montage order. */
export const ELECTRODE_POSITIONS = {
  Fp1: { x: -0.25, y: 0.85, z: 0.75, region: 'frontal' },
  Fp2: { x: 0.25, y: 0.85, z: 0.75, region: 'frontal' },
  F3: { x: -0.45, y: 0.65, z: 0.45, region: 'frontal' },
  F4: { x: 0.45, y: 0.65, z: 0.45, region: 'frontal' },
  C3: { x: -0.55, y: 0.5, z: 0, region: 'motor' },
  C4: { x: 0.55, y: 0.5, z: 0, region: 'motor' },
  P3: { x: -0.45, y: 0.6, z: -0.35, region: 'parietal' },
  P4: { x: 0.45, y: 0.6, z: -0.35, region: 'parietal' },
  O1: { x: -0.3, y: 0.4, z: -0.7, region: 'occipital' },
  O2: { x: 0.3, y: 0.4, z: -0.7, region: 'occipital' },
  F7: { x: -0.6, y: 0.35, z: 0.55, region: 'temporal' },
  F8: { x: 0.6, y: 0.35, z: 0.55, region: 'temporal' },
  T3: { x: -0.75, y: 0.1, z: 0.15, region: 'temporal' },
  T4: { x: 0.75, y: 0.1, z: 0.15, region: 'temporal' },
  T5: { x: -0.6, y: 0.15, z: -0.45, region: 'temporal' },
  T6: { x: 0.6, y: 0.15, z: -0.45, region: 'temporal' },
  Fz: { x: 0, y: 0.75, z: 0.45, region: 'frontal' },
  Cz: { x: 0, y: 0.7, z: 0, region: 'motor' },
  Pz: { x: 0, y: 0.65, z: -0.35, region: 'parietal' },
  Oz: { x: 0, y: 0.35, z: -0.75, region: 'occipital' },
};

export const ELECTRODE_ORDER = Object.keys(ELECTRODE_POSITIONS);

/** Panel simulator channels, in display order. */
export const SIM_CHANNELS = [
  { name: 'F3', label: 'F3 额叶', region: 'frontal', offset: 0.3 },
  { name: 'C3', label: 'C3 中央', region: 'motor', offset: 0.1 },
  { name: 'P3', label: 'P3 顶叶', region: 'parietal', offset: -0.1 },
  { name: 'O1', label: 'O1 枕叶', region: 'occipital', offset: -0.3 },
];
