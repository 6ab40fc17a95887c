import { describe, it, expect } from 'vitest';
import { createEEGFrame, validateEEGFrame, EEG_PROTOCOL_VERSION } from '../../../src/sim/eeg/protocol.js';
import { setClock } from '../../../src/lib/clock.js';

const good = () => ({
  timestamp: 1700000000000,
  channels: [{ name: 'AF7', data: [1, 2, 3], sampleRate: 256 }, { name: 'AF8', data: [] }],
  device: 'muse',
});

describe('creating frames', () => {
  it('fills the defaults: version 1.0.0, now as timestamp, 256 Hz, device name, empty meta', () => {
    setClock({ now: () => 1234 });
    const frame = createEEGFrame({ device: 'simulated', channels: [{ name: 'TP9', data: 'x' }] });
    expect(frame).toEqual({
      protocolVersion: EEG_PROTOCOL_VERSION,
      timestamp: 1234,
      channels: [{ name: 'TP9', data: [], sampleRate: 256 }],
      device: 'simulated',
      deviceName: 'simulated',
      meta: {},
    });
    expect(EEG_PROTOCOL_VERSION).toBe('1.0.0');
  });

  it('keeps impedance only as a list and battery only as a number from 0 to 100, and copies meta', () => {
    const meta = { simulated: true };
    const frame = createEEGFrame({ ...good(), impedance: [5, 6], battery: 80, meta, deviceName: 'Muse S', protocolVersion: '2.0.0' });
    expect(frame).toMatchObject({ impedance: [5, 6], battery: 80, deviceName: 'Muse S', protocolVersion: '2.0.0', meta });
    expect(frame.meta).not.toBe(meta);
    const odd = createEEGFrame({ ...good(), impedance: 'high', battery: 101 });
    expect('impedance' in odd).toBe(false);
    expect('battery' in odd).toBe(false);
  });

  it.each([
    [{ channels: [{ name: 'a', data: [] }] }, '[EEGProtocol] device 是必需字段'],
    [{ device: 'muse' }, '[EEGProtocol] channels 必须是包含至少一个通道的非空数组'],
    [{ device: 'muse', channels: [] }, '[EEGProtocol] channels 必须是包含至少一个通道的非空数组'],
    [{ device: 'muse', channels: 'AF7' }, '[EEGProtocol] channels 必须是包含至少一个通道的非空数组'],
  ])('creation from %j throws "%s"', (fields, message) => {
    expect(() => createEEGFrame(fields)).toThrow(new Error(message));
  });

  it('a created frame passes validation', () => {
    expect(validateEEGFrame(createEEGFrame({ device: 'simulated', channels: [{ name: 'AF7', data: [0.5] }] }))).toEqual({ valid: true, errors: [] });
  });
});

describe('validating frames', () => {
  it.each([
    ['a good frame', good(), []],
    ['null', null, ['帧必须是非空对象']],
    ['a number', 42, ['帧必须是非空对象']],
    ['a list', [good()], ['帧必须是非空对象']],
    ['an empty record', {}, ['缺少必需字段: timestamp', '缺少必需字段: channels', '缺少必需字段: device']],
    ['a null device (and a bad timestamp it never reaches)', { ...good(), timestamp: -1, device: null }, ['缺少必需字段: device']],
    ['a zero timestamp and a 300 Hz channel', { timestamp: 0, channels: [{ name: 'AF7', data: [], sampleRate: 300 }], device: 'muse' },
      ['timestamp 必须为正整数', 'channels[0].sampleRate (300) 不是标准采样率']],
    ['a text timestamp', { ...good(), timestamp: '123' }, ['timestamp 必须为正整数']],
    ['empty channels', { ...good(), channels: [] }, ['channels 必须是包含至少一个通道的数组']],
    ['channels that are not a list', { ...good(), channels: { name: 'x' } }, ['channels 必须是包含至少一个通道的数组']],
    ['a channel without name and data', { ...good(), channels: [{ name: 'a', data: [] }, {}] },
      ['channels[1] 缺少必需字段: name', 'channels[1] 缺少必需字段: data']],
    ['a numeric channel name', { ...good(), channels: [{ name: 7, data: [] }] }, ['channels[0].name 必须是字符串']],
    ['a null channel', { ...good(), channels: [null] }, ['channels[0] 缺少必需字段: name', 'channels[0] 缺少必需字段: data']],
    ['a battery of 120', { ...good(), battery: 120 }, ['battery 必须在 0-100 范围内']],
    ['a text battery', { ...good(), battery: '50' }, ['battery 必须在 0-100 范围内']],
    ['a battery of 0', { ...good(), battery: 0 }, []],
  ])('%s gives exactly the expected messages', (_, frame, errors) => {
    expect(validateEEGFrame(frame)).toEqual({ valid: errors.length === 0, errors });
  });

  it('accepts extra sample rates when asked (heart-rate channels at 1 Hz)', () => {
    const frame = { ...good(), channels: [{ name: 'HR', data: [72], sampleRate: 1 }] };
    expect(validateEEGFrame(frame).valid).toBe(false);
    expect(validateEEGFrame(frame, { extraSampleRates: [1] })).toEqual({ valid: true, errors: [] });
  });
});
