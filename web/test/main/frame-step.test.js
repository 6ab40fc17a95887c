import { afterEach, describe, expect, it, vi } from 'vitest';
import { FIXED_STEP, FRAME_ORDER, featureFrameStep, setFrameUpdate } from '../../src/main/frame-step.js';

afterEach(() => {
  for (const slot of FRAME_ORDER) setFrameUpdate(slot, null);
  vi.restoreAllMocks();
});

describe('the boot\'s per-frame hook', () => {
  it('advances the features in the fixed order with the fixed step, whatever order they registered in', () => {
    const seen = [];
    for (const slot of [...FRAME_ORDER].reverse()) setFrameUpdate(slot, (step, t) => seen.push([slot, step, t]));
    featureFrameStep(12.5);
    expect(seen.map((s) => s[0])).toEqual(FRAME_ORDER);
    expect(seen.every((s) => s[1] === 0.016 && s[2] === 12.5)).toBe(true);
    expect(FIXED_STEP).toBe(0.016);
  });

  it('a failing feature is reported once and does not stop the features after it', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const play = vi.fn();
    setFrameUpdate('drug', () => {
      throw new Error('bad');
    });
    setFrameUpdate('play', play);
    for (let i = 0; i < 5; i++) featureFrameStep(i);
    expect(play).toHaveBeenCalledTimes(5);
    expect(warn).toHaveBeenCalledTimes(1);
    expect(String(warn.mock.calls[0][0])).toContain('drug');
  });

  it('refuses an unknown slot', () => {
    expect(setFrameUpdate('teleporter', () => {})).toBe(false);
  });
});
