// The boot's one per-frame hook: advances the features that need a steady tick with a
// fixed step of 0.016 s, in a fixed order. A feature takes its slot with
// setFrameUpdate(slot, fn); fn(step, t) gets the fixed step and the frame time in
// seconds. An empty slot costs nothing; a failing slot is reported once and the
// other slots still run.

export const FIXED_STEP = 0.016;

export const FRAME_ORDER = [
  'multiScale', // level of detail of the neuron clouds
  'volume', // volume rendering
  'pathology',
  'microscopic',
  'development',
  'mobile', // gyroscope drift
  'neuralLayers', // heat map and EEG display layers
  'bci', // BCI demonstrations
  'network', // spiking network, when active
  'drug',
  'eegSimulator',
  'medical', // medical analysis tick
  'neurotransmitter',
  'connectome',
  'play', // play engine (may write "stat-play")
];

const updates = new Array(FRAME_ORDER.length).fill(null);
const reported = new Array(FRAME_ORDER.length).fill(false);

/** Puts fn into its slot (replacing an earlier one); null empties it. */
export function setFrameUpdate(slot, fn) {
  const i = FRAME_ORDER.indexOf(slot);
  if (i < 0) return false;
  updates[i] = typeof fn === 'function' ? fn : null;
  reported[i] = false;
  return true;
}

export function featureFrameStep(t) {
  for (let i = 0; i < updates.length; i++) {
    const fn = updates[i];
    if (fn === null) continue;
    try {
      fn(FIXED_STEP, t);
    } catch (err) {
      if (!reported[i]) {
        reported[i] = true;
        console.warn(`[Frame] ${FRAME_ORDER[i]} 更新出错（后续帧继续）:`, err);
      }
    }
  }
}
