// The EEG frame every device adapter emits: creation with defaults and validation with
// readable messages. Validation never throws.
import { now } from '../../lib/clock.js';

export const EEG_PROTOCOL_VERSION = '1.0.0';
export const STANDARD_SAMPLE_RATES = [128, 250, 256, 500, 512, 1000, 1024, 2048];

const REQUIRED = ['timestamp', 'channels', 'device'];

const isList = (value) => Array.isArray(value) || (ArrayBuffer.isView(value) && !(value instanceof DataView));
const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

/** Builds a frame; throws when `device` is missing or `channels` is not a non-empty list. */
export function createEEGFrame(fields = {}) {
  const f = fields || {};
  if (f.device === undefined || f.device === null || f.device === '') {
    throw new Error('[EEGProtocol] device 是必需字段');
  }
  if (!Array.isArray(f.channels) || f.channels.length === 0) {
    throw new Error('[EEGProtocol] channels 必须是包含至少一个通道的非空数组');
  }
  const frame = {
    protocolVersion: f.protocolVersion ?? EEG_PROTOCOL_VERSION,
    timestamp: f.timestamp ?? now(),
    channels: f.channels.map((ch) => {
      const c = ch || {};
      return { name: c.name, data: isList(c.data) ? c.data : [], sampleRate: c.sampleRate ?? 256 };
    }),
    device: f.device,
    deviceName: f.deviceName ?? f.device,
    meta: isRecord(f.meta) ? { ...f.meta } : {},
  };
  if (Array.isArray(f.impedance)) frame.impedance = f.impedance;
  if (typeof f.battery === 'number' && f.battery >= 0 && f.battery <= 100) frame.battery = f.battery;
  return frame;
}

/**
 * Checks a frame → {valid, errors}. `options.extraSampleRates` lists rates accepted
 * besides the standard ones (the hardware layer accepts 1 for heart-rate channels).
 */
export function validateEEGFrame(frame, options = {}) {
  if (!isRecord(frame)) return { valid: false, errors: ['帧必须是非空对象'] };
  const errors = [];
  for (const field of REQUIRED) {
    if (frame[field] === undefined || frame[field] === null) errors.push(`缺少必需字段: ${field}`);
  }
  if (errors.length) return { valid: false, errors };

  const { timestamp, channels } = frame;
  if (typeof timestamp !== 'number' || !(timestamp > 0) || !Number.isFinite(timestamp)) {
    errors.push('timestamp 必须为正整数');
  }
  const rates = [...STANDARD_SAMPLE_RATES, ...(options.extraSampleRates || [])];
  if (!Array.isArray(channels) || channels.length === 0) {
    errors.push('channels 必须是包含至少一个通道的数组');
  } else {
    channels.forEach((channel, i) => {
      const ch = isRecord(channel) ? channel : {};
      for (const field of ['name', 'data']) {
        if (ch[field] === undefined || ch[field] === null) errors.push(`channels[${i}] 缺少必需字段: ${field}`);
      }
      if (ch.name !== undefined && ch.name !== null && typeof ch.name !== 'string') {
        errors.push(`channels[${i}].name 必须是字符串`);
      }
      if (ch.sampleRate !== undefined && !rates.includes(ch.sampleRate)) {
        errors.push(`channels[${i}].sampleRate (${ch.sampleRate}) 不是标准采样率`);
      }
    });
  }
  if (frame.battery !== undefined && frame.battery !== null) {
    const b = frame.battery;
    if (typeof b !== 'number' || !(b >= 0 && b <= 100)) errors.push('battery 必须在 0-100 范围内');
  }
  return { valid: errors.length === 0, errors };
}
