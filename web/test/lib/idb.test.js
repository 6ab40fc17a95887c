import { afterEach, describe, expect, it, vi } from 'vitest';
import { defineDatabase } from '../../src/lib/idb.js';

let serial = 0;
/** A fresh database name per test: fake-indexeddb keeps databases for the whole file. */
function uniqueName() {
  serial += 1;
  return `Veltrix_Test${serial}`;
}

function withNotes(extra = {}) {
  return defineDatabase({
    name: uniqueName(),
    upgrade(db) {
      const store = db.createObjectStore('notes', { keyPath: 'id' });
      store.createIndex('byTag', 'tag');
    },
    ...extra,
  });
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('defineDatabase', () => {
  it('stores, reads, lists, counts, deletes and clears records', async () => {
    const db = withNotes();
    expect(await db.put('notes', { id: 'a', tag: 'x' })).toBe('a');
    expect(await db.put('notes', { id: 'b', tag: 'y' })).toBe('b');
    expect(await db.put('notes', { id: 'c', tag: 'x' })).toBe('c');
    expect(await db.get('notes', 'b')).toEqual({ id: 'b', tag: 'y' });
    expect((await db.getAllFromIndex('notes', 'byTag', 'x')).map((n) => n.id)).toEqual(['a', 'c']);
    expect(await db.count('notes')).toBe(3);
    expect(await db.delete('notes', 'a')).toBe(true);
    expect(await db.get('notes', 'a', 'none')).toBe('none');
    expect(await db.clear('notes')).toBe(true);
    expect(await db.getAll('notes')).toEqual([]);
  });

  it('opens the database once however many callers ask at the same time', async () => {
    const openSpy = vi.spyOn(indexedDB, 'open');
    const db = withNotes();
    const [a, b] = await Promise.all([db.open(), db.open(), db.count('notes')]);
    expect(a).toBe(b);
    expect(openSpy).toHaveBeenCalledTimes(1);
  });

  it('appends the user id read at first open and keeps that name after the user changes, even across close', async () => {
    let user = 'u1';
    const db = withNotes({ userId: () => user });
    expect(db.name).toBeNull();
    await db.put('notes', { id: 'kept' });
    const firstName = db.name;
    expect(firstName).toMatch(/^Veltrix_Test\d+_u1$/);

    user = 'u2';
    await db.close();
    expect(await db.get('notes', 'kept')).toEqual({ id: 'kept' });
    expect(db.name).toBe(firstName);
  });

  it.each([
    ['no user', () => null, ''],
    ['an empty user id', () => '', ''],
    ['a user id reader that throws', () => {
      throw new Error('not signed in');
    }, ''],
    ['a numeric user id', () => 7, '_7'],
  ])('names the database after the base name for %s', async (_, userId, suffix) => {
    const db = withNotes({ userId });
    await db.open();
    expect(db.name).toMatch(new RegExp(`^Veltrix_Test\\d+${suffix}$`));
  });

  it.each([
    ['IndexedDB is missing', () => undefined],
    ['opening throws', () => ({ open: () => { throw new Error('blocked'); } })],
  ])('yields every fallback when %s', async (_, factory) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const descriptor = Object.getOwnPropertyDescriptor(globalThis, 'indexedDB');
    Object.defineProperty(globalThis, 'indexedDB', { configurable: true, get: factory });
    try {
      const db = withNotes();
      expect(await db.get('notes', 'a', 'dflt')).toBe('dflt');
      expect(await db.getAll('notes')).toEqual([]);
      expect(await db.count('notes')).toBe(0);
      expect(await db.put('notes', { id: 'a' })).toBeNull();
      expect(await db.delete('notes', 'a')).toBe(false);
      expect(await db.clear('notes')).toBe(false);
    } finally {
      Object.defineProperty(globalThis, 'indexedDB', descriptor);
    }
  });

  it('yields the fallback for a store the upgrade never created and for an invalid key', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const db = withNotes();
    expect(await db.getAll('missing', ['none'])).toEqual(['none']);
    expect(await db.put('missing', { id: 1 })).toBeNull();
    expect(await db.put('notes', { noId: true })).toBeNull();
    expect(await db.getAllFromIndex('notes', 'noSuchIndex', 'x', ['dflt'])).toEqual(['dflt']);
  });

  it('still opens when the upgrade throws, with the stores it made before throwing', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const db = defineDatabase({
      name: uniqueName(),
      upgrade(raw) {
        raw.createObjectStore('first');
        throw new Error('half-done upgrade');
      },
    });
    expect(await db.count('first', -1)).toBe(0);
  });
});
