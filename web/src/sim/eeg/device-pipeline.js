// The device EEG pipeline: listens to the BCI connection, drops artefacts, keeps the
// last samples per channel, analyses the band powers of the last two seconds at most
// every 100 ms, keeps one record per electrode of the 20-electrode montage, and feeds
// the activity heatmap. Idle until connectEEG.
import { now } from '../../lib/clock.js';
import { emitBrainEvent } from '../../lib/events.js';
import { getBCIConnection } from './bci-link.js';
import { bandPowerRecord, emptyBandPowerRecord } from './band-analysis.js';
import { BAND_NAMES, EEG_DISPLAY_BANDS } from './bands.js';
import { ELECTRODE_POSITIONS, ELECTRODE_ORDER } from './montage.js';

const ARTEFACT_LIMIT = 150;
const BUFFER_MAX = 1024;
const BUFFER_KEEP = 512;
const ANALYSIS_SAMPLES = 512;
const ANALYSIS_INTERVAL_MS = 100;
const ANALYSIS_CHANNEL = 1;
const SAMPLE_RATE = 256;

const DEVICE_NAMES = { simulated: '模拟 EEG (内置仿真)', muse: 'Muse S / Muse 2', serial: 'OpenBCI 串口' };

const state = {
  connected: false,
  simulated: false,
  listening: false,
  buffers: Array.from({ length: 4 }, () => ({ data: new Float64Array(BUFFER_MAX + 1), length: 0 })),
  bandPowers: emptyBandPowerRecord(),
  lastAnalysisAt: -Infinity,
  electrodes: null, // electrode name -> record, after the first accepted frame
  heatmapSink: null,
};

/** Where the per-region intensities go after each analysis (the heatmap's update function). */
export function setEEGHeatmapSink(fn) {
  state.heatmapSink = typeof fn === 'function' ? fn : null;
}

function clearBuffers() {
  for (const b of state.buffers) b.length = 0;
  state.lastAnalysisAt = -Infinity;
}

function pushSample(buffer, value) {
  buffer.data[buffer.length++] = value;
  if (buffer.length > BUFFER_MAX) {
    buffer.data.copyWithin(0, buffer.length - BUFFER_KEEP, buffer.length);
    buffer.length = BUFFER_KEEP;
  }
}

/**
 * One raw frame {timestamp, channels, channelQuality, source} from the connection.
 * A channel holds one sample, or a list of samples (frames bridged from the hardware
 * layer carry each channel's data list); lists are taken sample by sample.
 */
export function handleRawFrame(frame) {
  const channels = frame && frame.channels;
  if (!channels || channels.length === 0) return false;
  let rows = 1;
  for (let k = 0; k < channels.length; k++) {
    const ch = channels[k];
    if (isList(ch)) {
      rows = Math.max(rows, ch.length);
      for (let j = 0; j < ch.length; j++) if (Math.abs(ch[j]) > ARTEFACT_LIMIT) return false;
    } else if (Math.abs(ch) > ARTEFACT_LIMIT) {
      return false;
    }
  }
  const latest = new Array(Math.min(4, channels.length));
  for (let k = 0; k < latest.length; k++) {
    const ch = channels[k];
    if (isList(ch)) {
      for (let j = 0; j < ch.length; j++) pushSample(state.buffers[k], Number(ch[j]) || 0);
      latest[k] = ch.length ? ch[ch.length - 1] : 0;
    } else {
      pushSample(state.buffers[k], Number(ch) || 0);
      latest[k] = ch;
    }
  }

  const t = now();
  const analysed = state.buffers[ANALYSIS_CHANNEL].length >= ANALYSIS_SAMPLES &&
    (t - state.lastAnalysisAt >= ANALYSIS_INTERVAL_MS || t < state.lastAnalysisAt);
  if (analysed) analyse(t);
  writeElectrodes(frame, rows === 1 ? channels : latest);
  if (analysed) feedHeatmap();
  return true;
}

const isList = (value) => Array.isArray(value) || ArrayBuffer.isView(value);

function analyse(t) {
  state.lastAnalysisAt = t;
  try {
    const b = state.buffers[ANALYSIS_CHANNEL];
    const block = b.data.subarray(b.length - ANALYSIS_SAMPLES, b.length);
    state.bandPowers = bandPowerRecord(block, SAMPLE_RATE, t);
  } catch (err) {
    console.warn('[EEG] 频段分析失败，保留上次结果:', err);
  }
}

function writeElectrodes(frame, values) {
  const relative = {};
  for (const band of BAND_NAMES) relative[band] = state.bandPowers[band];
  if (!state.electrodes) {
    state.electrodes = {};
    for (const name of ELECTRODE_ORDER) state.electrodes[name] = {};
  }
  ELECTRODE_ORDER.forEach((name, k) => {
    const ch = k % 4;
    const rec = state.electrodes[name];
    rec.raw = values[ch];
    rec.bands = relative;
    rec.timestamp = frame.timestamp;
    rec.channelQuality = frame.channelQuality ? frame.channelQuality[ch] : 1;
    rec.source = frame.source;
  });
}

function feedHeatmap() {
  if (!state.heatmapSink || !state.electrodes) return;
  const sums = {};
  for (const name of ELECTRODE_ORDER) {
    const region = ELECTRODE_POSITIONS[name].region;
    const { beta, gamma } = state.electrodes[name].bands;
    const entry = sums[region] || (sums[region] = { total: 0, count: 0 });
    entry.total += 0.6 * beta + 0.4 * gamma;
    entry.count++;
  }
  const map = Object.entries(sums).map(([regionId, s]) => ({ regionId, intensity: Math.min(1.5, s.total / s.count) }));
  try {
    state.heatmapSink(map);
  } catch (err) {
    console.warn('[EEG] 热力图更新失败:', err);
  }
}

function handleState({ state: bciState, device } = {}) {
  if (bciState === 'disconnected' || bciState === 'error') {
    state.connected = false;
    state.simulated = false;
  }
  emitBrainEvent('eegStateChange', { state: bciState, device });
}

function listen(connection) {
  if (state.listening) return;
  connection.setBCIDataCallback(handleRawFrame);
  connection.setBCIStateCallback(handleState);
  state.listening = true;
}

/** Connects a device type (default "simulated"); a failing real device falls back to the simulated one. */
export async function connectEEG(options = {}) {
  const deviceType = options.deviceType || 'simulated';
  const connection = getBCIConnection();
  listen(connection);
  try {
    const result = await connection.connectBCI(deviceType);
    const simulated = deviceType === 'simulated';
    const deviceName = (result && result.deviceName) || DEVICE_NAMES[deviceType] || deviceType;
    state.connected = true;
    state.simulated = simulated;
    clearBuffers();
    console.log('[EEG] 已连接:', deviceType);
    emitBrainEvent('eegConnected', { deviceName, simulated });
    return { success: true, deviceName, simulated };
  } catch (err) {
    console.log('[EEG] 连接失败:', err?.message || err);
    if (deviceType === 'simulated') throw err;
    console.log('[EEG] 降级到模拟模式');
    return connectEEG({ ...options, deviceType: 'simulated' });
  }
}

export async function disconnectEEG() {
  const connection = getBCIConnection();
  try {
    await connection.disconnectBCI();
  } catch (err) {
    console.warn('[EEG] 断开时出错:', err);
  }
  clearBuffers();
  state.bandPowers = emptyBandPowerRecord();
  state.electrodes = null;
  state.connected = false;
  state.simulated = false;
  if (state.listening) {
    connection.setBCIDataCallback(null);
    connection.setBCIStateCallback(null);
    state.listening = false;
  }
  globalThis.window?.dispatchEvent(new CustomEvent('brain:eegDisconnected'));
}

export async function startEEGSimulation() {
  if (state.simulated) return { success: true, deviceName: DEVICE_NAMES.simulated, simulated: true };
  return connectEEG({ deviceType: 'simulated' });
}

/** Stops the simulated stream (a stopped simulation should not keep streaming). */
export async function stopEEGSimulation() {
  if (!state.simulated) return;
  await disconnectEEG();
}

export function isEEGConnected() {
  return state.connected;
}

export function getEEGData() {
  const electrodes = {};
  if (state.electrodes) {
    for (const name of ELECTRODE_ORDER) {
      const rec = state.electrodes[name];
      electrodes[name] = { ...rec, bands: { ...rec.bands } };
    }
  }
  return {
    connected: state.connected,
    simulated: state.simulated,
    electrodeCount: ELECTRODE_ORDER.length,
    electrodes,
    bands: EEG_DISPLAY_BANDS,
    electrodePositions: ELECTRODE_POSITIONS,
  };
}

/** Per display band: its row plus avgPower, the mean relative power over the electrode records. */
export function getBandAnalysis() {
  const out = {};
  const records = state.electrodes ? ELECTRODE_ORDER.map((n) => state.electrodes[n]) : [];
  for (const band of BAND_NAMES) {
    let sum = 0;
    for (const rec of records) sum += rec.bands[band] || 0;
    out[band] = { ...EEG_DISPLAY_BANDS[band], avgPower: records.length ? sum / records.length : 0 };
  }
  return out;
}

/** The band with the highest avgPower; starts from alpha at 0 and changes only when strictly higher. */
export function getDominantBand() {
  const analysis = getBandAnalysis();
  let band = 'alpha';
  let power = 0;
  for (const name of BAND_NAMES) {
    if (analysis[name].avgPower > power) {
      band = name;
      power = analysis[name].avgPower;
    }
  }
  return { band, ...EEG_DISPLAY_BANDS[band], power };
}

export function getDeviceBandPowers() {
  return { ...state.bandPowers, absolute: { ...state.bandPowers.absolute } };
}
