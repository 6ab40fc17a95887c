// Default configuration of the spiking network; a network's config is this record
// overlaid with the caller's values. Data only.

export const SNN_DEFAULT_CONFIG = {
  neuronCount: 1000,
  excRatio: 0.8,
  connectionProb: 0.1,
  excitatoryWeight: 0.5,
  inhibitoryWeight: -1,
  dt: 1,
  noiseLevel: 5,
  stdpEnabled: true,
  // Carried and stored with the network; the plasticity rule below does not read them.
  stdpTauPlus: 20,
  stdpTauMinus: 20,
  stdpWindow: 20,
  stdpLTP: 0.01,
  stdpLTD: 0.012,
  // Read by the plasticity rule.
  stdpAplus: 0.008,
  stdpAminus: 0.01,
  weightRange: [0.1, 2],
};

/** Bounds of the network's rings. */
export const MAX_RASTER_POINTS = 5000;
export const LFP_MAX_LEN = 500;
export const RATE_MAX_LEN = 200;
export const RATE_BIN_SIZE = 10;

export function initialStats() {
  return {
    totalSpikes: 0,
    spikeRate: 0,
    excSpikeRate: 0,
    inhSpikeRate: 0,
    avgMembranePotential: -65,
    avgWeight: 0,
    synchronyIndex: 0,
    simulationTime: 0,
  };
}
