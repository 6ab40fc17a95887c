import { describe, expect, it } from 'vitest';
import { readJSON, readText, removeKey, writeJSON, writeText } from '../../src/lib/storage.js';

/** Runs body while window.localStorage is what getter gives. */
function withStorage(getter, body) {
  const descriptor = Object.getOwnPropertyDescriptor(globalThis, 'localStorage');
  Object.defineProperty(globalThis, 'localStorage', { configurable: true, get: getter });
  try {
    body();
  } finally {
    Object.defineProperty(globalThis, 'localStorage', descriptor);
  }
}

describe('guarded local storage', () => {
  it('round-trips JSON values and text', () => {
    expect(writeJSON('veltrix_test', { a: [1, 2], b: 'x' })).toBe(true);
    expect(readJSON('veltrix_test')).toEqual({ a: [1, 2], b: 'x' });
    expect(writeText('veltrix_text', 12)).toBe(true);
    expect(readText('veltrix_text')).toBe('12');
    removeKey('veltrix_text');
    expect(readText('veltrix_text', 'gone')).toBe('gone');
  });

  it.each([
    ['a missing key', null],
    ['text that is not JSON', '{broken'],
    ['a stored null', 'null'],
  ])('reads the fallback for %s', (_, stored) => {
    if (stored !== null) localStorage.setItem('veltrix_case', stored);
    expect(readJSON('veltrix_case', { fallback: true })).toEqual({ fallback: true });
  });

  it('keeps falsy stored values instead of the fallback', () => {
    writeJSON('veltrix_zero', 0);
    writeJSON('veltrix_false', false);
    writeText('veltrix_empty', '');
    expect(readJSON('veltrix_zero', 5)).toBe(0);
    expect(readJSON('veltrix_false', true)).toBe(false);
    expect(readText('veltrix_empty', 'x')).toBe('');
  });

  it('reports a write that the storage refuses (quota) as failed and never throws', () => {
    withStorage(() => ({
      getItem: () => null,
      setItem: () => {
        throw new DOMException('full', 'QuotaExceededError');
      },
      removeItem: () => {},
    }), () => {
      expect(writeText('veltrix_full', 'x')).toBe(false);
      expect(writeJSON('veltrix_full', { x: 1 })).toBe(false);
    });
  });

  it('reports a value that cannot be turned into JSON as not written', () => {
    const loop = {};
    loop.self = loop;
    expect(writeJSON('veltrix_loop', loop)).toBe(false);
    expect(readJSON('veltrix_loop', 'none')).toBe('none');
  });

  it.each([
    ['storage is missing', () => undefined],
    [
      'reaching storage throws (blocked by the browser)',
      () => {
        throw new DOMException('denied', 'SecurityError');
      },
    ],
  ])('falls back on every call when %s', (_, getter) => {
    withStorage(getter, () => {
      expect(readText('veltrix_any', 'dflt')).toBe('dflt');
      expect(readJSON('veltrix_any', [1])).toEqual([1]);
      expect(writeText('veltrix_any', 'x')).toBe(false);
      expect(writeJSON('veltrix_any', { a: 1 })).toBe(false);
      expect(() => removeKey('veltrix_any')).not.toThrow();
    });
  });
});
