import { afterEach, describe, expect, it, vi } from 'vitest';
import { emitBrainEvent, onBrainEvent } from '../../src/lib/events.js';
import { setClock } from '../../src/lib/clock.js';

afterEach(() => {
  vi.restoreAllMocks();
});

describe('brain events', () => {
  it.each([
    ['a record gains the clock time', { region: 'frontal' }, { timestamp: 5_000, region: 'frontal' }],
    ['a record keeps its own timestamp', { timestamp: 1, x: 2 }, { timestamp: 1, x: 2 }],
    ['a bare value is wrapped', 3, { timestamp: 5_000, value: 3 }],
    ['a list is wrapped, not spread', ['a'], { timestamp: 5_000, value: ['a'] }],
    ['no detail gives just the time', undefined, { timestamp: 5_000 }],
  ])('dispatches "brain:" + name where %s', (_, detail, expected) => {
    setClock({ now: () => 5_000 });
    const seen = [];
    const off = onBrainEvent('testEvent', (d) => seen.push(d));
    expect(emitBrainEvent('testEvent', detail)).toBe(true);
    off();
    expect(seen).toEqual([expected]);
  });

  it('reaches plain window listeners under the prefixed name and stops after unsubscribing', () => {
    const plain = vi.fn();
    window.addEventListener('brain:regionActivated', plain);
    const handler = vi.fn();
    const off = onBrainEvent('regionActivated', handler);
    emitBrainEvent('regionActivated', { id: 'motor' });
    off();
    emitBrainEvent('regionActivated', { id: 'motor' });
    window.removeEventListener('brain:regionActivated', plain);
    expect(plain).toHaveBeenCalledTimes(2);
    expect(plain.mock.calls[0][0].detail.id).toBe('motor');
    expect(handler).toHaveBeenCalledTimes(1);
  });

  it('does nothing and reports false without a window', () => {
    const saved = globalThis.window;
    vi.stubGlobal('window', undefined);
    try {
      expect(emitBrainEvent('x')).toBe(false);
      expect(onBrainEvent('x', () => {})).toBeTypeOf('function');
    } finally {
      vi.stubGlobal('window', saved);
      vi.unstubAllGlobals();
    }
  });
});
