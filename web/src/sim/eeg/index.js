// EEG: the panel simulator, the device pipeline, frames and band analysis. The boot
// calls installEEGSimulator (start-up list "EEG仿真"), updateEEGSimulator every frame
// and installEEGButton behind the sign-in gate.
import { publishFacade } from '../../lib/facade.js';
import { closePanel } from '../../main/panels.js';
import {
  initEEGSimulator, toggleEEGSimulation, setEEGPathology, updateEEGSimulator,
  getSimulatedBandLevels, getEEGSimulatorState, getSimulatedTraces,
} from './panel-simulator.js';
import { chooseEEGDevice, followEEGConnection, installEEGButton, toggleEEGPanel } from './panel-controls.js';
import {
  connectEEG, disconnectEEG, startEEGSimulation, stopEEGSimulation, getEEGData,
  getBandAnalysis, getDominantBand, getDeviceBandPowers, setEEGHeatmapSink,
} from './device-pipeline.js';

export {
  initEEGSimulator, toggleEEGSimulation, setEEGPathology, updateEEGSimulator,
  getSimulatedBandLevels, getEEGSimulatorState, getSimulatedTraces,
  connectEEG, disconnectEEG, startEEGSimulation, stopEEGSimulation, getEEGData,
  getBandAnalysis, getDominantBand, getDeviceBandPowers, setEEGHeatmapSink,
  installEEGButton, toggleEEGPanel, chooseEEGDevice,
};
export { createEEGFrame, validateEEGFrame, EEG_PROTOCOL_VERSION } from './protocol.js';
export { EEG_SIM_BANDS, EEG_ANALYSIS_BANDS, EEG_DISPLAY_BANDS } from './bands.js';
export { EEG_PATHOLOGY_PROFILES } from './profiles.js';
export { ELECTRODE_POSITIONS } from './montage.js';
export { computeBandPowers, analyzeChannels } from './band-analysis.js';
export { createSimulatedSource, simulatedSample } from './simulated-source.js';
export { useBCIConnection } from './bci-link.js';

let installed = false;

/**
 * Start-up entry: builds the simulator with its markers in the brain's scene and fills
 * the EEG panel, then publishes `__eegSimulator`. Runs once.
 */
export function installEEGSimulator(brain = globalThis.window?.__brain ?? null) {
  if (installed) return true;
  initEEGSimulator({
    scene: brain?.scene,
    onClose: () => closePanel('eeg-panel'),
    onDevice: (device) => chooseEEGDevice(device),
  });
  followEEGConnection();
  publishFacade('__eegSimulator', {
    toggleEEGSimulation, setEEGPathology, updateEEGSimulator, getSimulatedBandLevels, getEEGSimulatorState, getSimulatedTraces,
    connectEEG, disconnectEEG, startEEGSimulation, stopEEGSimulation, getEEGData, getBandAnalysis,
    getDominantBand, getDeviceBandPowers, toggleEEGPanel, installEEGButton,
  });
  installed = true;
  console.log('[EEG] 脑电仿真已就绪');
  return true;
}
