import { describe, expect, it, vi } from 'vitest';
import { EventEmitter } from '../../src/main/emitter.js';

describe('event emitter', () => {
  it('calls listeners synchronously in registration order with the data', () => {
    const e = new EventEmitter();
    const seen = [];
    e.on('x', (d) => seen.push(['a', d])).on('x', (d) => seen.push(['b', d])).on('y', () => seen.push(['y']));
    e._emit('x', 7);
    expect(seen).toEqual([['a', 7], ['b', 7]]);
  });

  it.each([
    ['one listener', (e, a) => e.off('x', a), ['b']],
    ['every listener of the name', (e) => e.off('x'), []],
    ['an unknown listener (nothing)', (e) => e.off('x', () => {}), ['a', 'b']],
  ])('off removes %s', (_name, remove, expected) => {
    const e = new EventEmitter();
    const seen = [];
    const a = () => seen.push('a');
    e.on('x', a).on('x', () => seen.push('b'));
    expect(remove(e, a)).toBe(e);
    e._emit('x');
    expect(seen).toEqual(expected);
  });

  it('a listener that throws stops the rest of that emission and the error reaches the emitter', () => {
    const e = new EventEmitter();
    const later = vi.fn();
    e.on('x', () => {
      throw new Error('boom');
    });
    e.on('x', later);
    expect(() => e._emit('x')).toThrow('boom');
    expect(later).not.toHaveBeenCalled();
  });

  it('a listener that removes itself does not make the next one miss the emission', () => {
    const e = new EventEmitter();
    const seen = [];
    const once = () => {
      seen.push('once');
      e.off('x', once);
    };
    e.on('x', once).on('x', () => seen.push('next'));
    e._emit('x');
    e._emit('x');
    expect(seen).toEqual(['once', 'next', 'next']);
  });

  it('emitting a name nobody listens to does nothing', () => {
    expect(() => new EventEmitter()._emit('nothing', 1)).not.toThrow();
  });
});
