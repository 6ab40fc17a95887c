import { afterEach, describe, expect, it, vi } from 'vitest';
import { callFacade, callFacadeAsync, getFacade, publishFacade, readFacade } from '../../src/lib/facade.js';

afterEach(() => {
  delete window.__testEngine;
  vi.restoreAllMocks();
});

describe('guarded facades', () => {
  it('calls a published member with its facade as this and the given arguments', () => {
    publishFacade('__testEngine', {
      base: 10,
      add(a, b) {
        return this.base + a + b;
      },
    });
    expect(getFacade('__testEngine')).toBe(window.__testEngine);
    expect(callFacade('__testEngine', 'add', [1, 2], 0)).toBe(13);
  });

  it.each([
    ['the facade is missing', undefined, 'run'],
    ['the member is missing', {}, 'run'],
    ['the member is not a function', { run: 5 }, 'run'],
    ['the member returns nothing', { run: () => undefined }, 'run'],
    ['the member throws', { run: () => { throw new Error('boom'); } }, 'run'],
  ])('gives the fallback when %s', (_, facade, member) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    if (facade) publishFacade('__testEngine', facade);
    expect(callFacade('__testEngine', member, [], 'fallback')).toBe('fallback');
  });

  it('keeps falsy answers that are not undefined', () => {
    publishFacade('__testEngine', { zero: () => 0, no: () => false, nil: () => null });
    expect(callFacade('__testEngine', 'zero', [], 9)).toBe(0);
    expect(callFacade('__testEngine', 'no', [], true)).toBe(false);
    expect(callFacade('__testEngine', 'nil', [], 'x')).toBeNull();
  });

  it.each([
    ['a resolved value', async () => 'done', 'done'],
    ['a rejected promise', async () => { throw new Error('late'); }, 'fallback'],
    ['a resolved undefined', async () => undefined, 'fallback'],
    ['a plain value', () => 4, 4],
  ])('awaits %s and falls back where it fails', async (_, run, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    publishFacade('__testEngine', { run });
    await expect(callFacadeAsync('__testEngine', 'run', [], 'fallback')).resolves.toBe(expected);
  });

  it('reads member values, falling back for missing ones and throwing getters', () => {
    publishFacade('__testEngine', {
      level: 3,
      get broken() {
        throw new Error('no');
      },
    });
    expect(readFacade('__testEngine', 'level', 0)).toBe(3);
    expect(readFacade('__testEngine', 'absent', 'd')).toBe('d');
    expect(readFacade('__testEngine', 'broken', 'd')).toBe('d');
    expect(readFacade('__nobody', 'level', 'd')).toBe('d');
  });
});
