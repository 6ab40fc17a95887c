import { describe, it, expect, beforeEach, afterEach, vi } from 'vitest';
import {
  handleRawFrame, connectEEG, disconnectEEG, getDeviceBandPowers, getEEGData, getBandAnalysis,
  getDominantBand, setEEGHeatmapSink, stopEEGSimulation, startEEGSimulation, isEEGConnected,
} from '../../../src/sim/eeg/device-pipeline.js';
import { useBCIConnection, createBuiltinConnection } from '../../../src/sim/eeg/bci-link.js';
import { setClock } from '../../../src/lib/clock.js';

let time;
beforeEach(async () => {
  time = 10_000;
  vi.spyOn(console, 'log').mockImplementation(() => {});
  setClock({ now: () => time });
  useBCIConnection(null);
  await disconnectEEG();
  setEEGHeatmapSink(null);
});
afterEach(() => vi.restoreAllMocks());

const frame = (values, extra = {}) => ({ timestamp: time, channels: values, channelQuality: [0.9, 0.9, 0.85, 0.85], source: 'test', ...extra });
// Feeds n frames of a sinusoid at freq Hz on every channel, 256 per simulated second.
function feed(n, freq, { start = 0, amp = 40 } = {}) {
  for (let k = start; k < start + n; k++) {
    time += 1000 / 256;
    const x = amp * Math.sin((2 * Math.PI * freq * k) / 256);
    handleRawFrame(frame([x, x, x, x]));
  }
}

describe('device frame handling', () => {
  it.each([
    [[150.5, 0, 0, 0], false],
    [[0, 0, 0, -150.5], false],
    [[150, -150, 0, 0], true],
  ])('a frame %j is accepted: %s', (values, accepted) => {
    expect(handleRawFrame(frame(values))).toBe(accepted);
    expect(Object.keys(getEEGData().electrodes).length).toBe(accepted ? 20 : 0);
  });

  it('nothing is analysed before 512 samples; then at most one record every 100 ms', () => {
    feed(511, 10);
    expect(getDeviceBandPowers().timestamp).toBe(0);
    feed(1, 10, { start: 511 });
    const first = getDeviceBandPowers().timestamp;
    expect(first).toBe(time);
    feed(25, 10, { start: 512 }); // 97.7 ms later
    expect(getDeviceBandPowers().timestamp).toBe(first);
    feed(1, 10, { start: 537 });
    expect(getDeviceBandPowers().timestamp).toBe(time);
  });

  it.each([
    [10, 'alpha'],
    [20, 'beta'],
    [6, 'theta'],
  ])('a %s Hz rhythm makes %s the dominant band of every electrode', (freq, band) => {
    feed(700, freq);
    const powers = getDeviceBandPowers();
    expect(powers[band]).toBeGreaterThan(0.9);
    expect(getDominantBand()).toMatchObject({ band });
    expect(getDominantBand().power).toBeCloseTo(powers[band], 12);
    expect(getBandAnalysis()[band].avgPower).toBeCloseTo(powers[band], 12);
    expect(getBandAnalysis()[band].label).toMatch(/Hz\)$/);
  });

  it('electrode k takes channel k mod 4, with the frame quality and source', () => {
    handleRawFrame(frame([1, 2, 3, 4]));
    const { electrodes, electrodeCount } = getEEGData();
    expect(electrodeCount).toBe(20);
    expect([electrodes.Fp1.raw, electrodes.Fp2.raw, electrodes.F3.raw, electrodes.F4.raw, electrodes.C3.raw]).toEqual([1, 2, 3, 4, 1]);
    expect(electrodes.Oz).toMatchObject({ raw: 4, channelQuality: 0.85, source: 'test' });
    handleRawFrame(frame([1, 2, 3, 4], { channelQuality: undefined }));
    expect(getEEGData().electrodes.Fp1.channelQuality).toBe(1);
  });

  it('frames whose channels carry sample lists are taken sample by sample', () => {
    const block = (k0) => Array.from({ length: 4 }, () => Array.from({ length: 64 }, (_, j) => 40 * Math.sin((2 * Math.PI * 20 * (k0 + j)) / 256)));
    for (let k = 0; k < 10; k++) {
      time += 250;
      expect(handleRawFrame(frame(block(64 * k)))).toBe(true);
    }
    expect(getDominantBand().band).toBe('beta');
    expect(getEEGData().electrodes.Fp1.raw).toBeCloseTo(40 * Math.sin((2 * Math.PI * 20 * 639) / 256), 9);
    const spiky = block(0);
    spiky[2][10] = 200;
    expect(handleRawFrame(frame(spiky))).toBe(false);
  });

  it('with no data the dominant band is alpha with power 0 and every average is 0', () => {
    expect(getDominantBand()).toMatchObject({ band: 'alpha', power: 0 });
    for (const row of Object.values(getBandAnalysis())) expect(row.avgPower).toBe(0);
  });

  it('each analysis feeds the heatmap one capped intensity per montage region', () => {
    const sink = vi.fn();
    setEEGHeatmapSink(sink);
    feed(600, 20);
    expect(sink).toHaveBeenCalled();
    const map = sink.mock.calls.at(-1)[0];
    expect(map.map((m) => m.regionId).sort()).toEqual(['frontal', 'motor', 'occipital', 'parietal', 'temporal']);
    const { beta, gamma } = getDeviceBandPowers();
    for (const m of map) expect(m.intensity).toBeCloseTo(Math.min(1.5, 0.6 * beta + 0.4 * gamma), 12);
  });
});

describe('connecting', () => {
  it('connecting the simulated device streams frames into the analysis and announces the connection', async () => {
    const timers = [];
    setClock({ now: () => time, setInterval: (fn) => timers.push(fn) && timers.length, clearInterval: () => timers.splice(0) });
    const connected = vi.fn();
    window.addEventListener('brain:eegConnected', connected);
    const result = await connectEEG();
    window.removeEventListener('brain:eegConnected', connected);
    expect(result).toEqual({ success: true, deviceName: '模拟 EEG (内置仿真)', simulated: true });
    expect(connected.mock.calls[0][0].detail).toMatchObject({ deviceName: '模拟 EEG (内置仿真)', simulated: true });
    time += 3000;
    timers[0]();
    expect(getEEGData()).toMatchObject({ connected: true, simulated: true });
    expect(getDeviceBandPowers().total).toBeGreaterThan(0);
    // 20 µV at 2 Hz over 6 delta bins outweighs 25 µV at 10 Hz over 10 alpha bins.
    expect(getDominantBand().band).toBe('delta');
    expect(getDeviceBandPowers().alpha).toBeGreaterThan(getDeviceBandPowers().theta);
  });

  it('a headset that cannot connect falls back to the simulated source', async () => {
    const log = console.log;
    const result = await connectEEG({ deviceType: 'muse' });
    expect(result.simulated).toBe(true);
    expect(log.mock.calls.map((c) => c[0])).toEqual(expect.arrayContaining(['[EEG] 连接失败:', '[EEG] 降级到模拟模式', '[EEG] 已连接:']));
  });

  it('a failing simulated source reaches the caller', async () => {
    useBCIConnection({ ...createBuiltinConnection(), connectBCI: async () => { throw new Error('boom'); } });
    await expect(connectEEG({ deviceType: 'serial' })).rejects.toThrow('boom');
  });

  it('every connection state change is announced, and a dropped connection is no longer connected', async () => {
    const states = [];
    const listener = (e) => states.push(e.detail.state);
    window.addEventListener('brain:eegStateChange', listener);
    await connectEEG();
    expect(isEEGConnected()).toBe(true);
    await stopEEGSimulation();
    window.removeEventListener('brain:eegStateChange', listener);
    expect(states).toEqual(['disconnected', 'streaming', 'disconnected']);
    expect(isEEGConnected()).toBe(false);
  });

  it('disconnecting clears the buffers and the band record and announces it', async () => {
    await startEEGSimulation();
    feed(600, 10);
    expect(getDeviceBandPowers().total).toBeGreaterThan(0);
    const gone = vi.fn();
    window.addEventListener('brain:eegDisconnected', gone);
    await disconnectEEG();
    window.removeEventListener('brain:eegDisconnected', gone);
    expect(gone).toHaveBeenCalledTimes(1);
    expect(getDeviceBandPowers().total).toBe(0);
    expect(getEEGData()).toMatchObject({ connected: false, simulated: false, electrodes: {} });
    feed(511, 10);
    expect(getDeviceBandPowers().timestamp).toBe(0);
  });
});
