import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IDBFactory } from 'fake-indexeddb';
import { installFakeService, jsonResponse, settle } from './fake-service.js';
import { transferAnonymousData } from '../../../src/service/auth/transfer.js';
import { readAllRecords, readRecord } from '../../../src/service/auth/anonymous-stores.js';

function openDb(name, stores) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(name, 1);
    request.onupgradeneeded = () => {
      for (const store of stores) request.result.createObjectStore(store, { keyPath: 'id', autoIncrement: true });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function seed(name, store, records) {
  const db = await openDb(name, [store]);
  const tx = db.transaction(store, 'readwrite');
  for (const r of records) tx.objectStore(store).put(r);
  await new Promise((resolve) => { tx.oncomplete = resolve; });
  db.close();
}

async function databaseNames() {
  return (await indexedDB.databases()).map((d) => d.name).sort();
}

beforeEach(async () => {
  vi.stubGlobal('indexedDB', new IDBFactory());
  await seed('Veltrix_UBS', 'brain_state', [{ id: 'brain_state', emotion: { mood: 'calm' } }]);
  await seed('Veltrix_Monologue', 'monologues', [{ text: '我在想' }, { text: '又一个念头' }]);
  await seed('Veltrix_Dreams', 'dream_log', [{ details: '飞翔' }]);
});

afterEach(() => vi.unstubAllGlobals());

describe('moving the signed-out data to the account', () => {
  it('copies the brain state, uploads monologues and dreams with the token, then deletes the signed-out databases', async () => {
    const service = installFakeService({
      'POST /api/brain/monologues/sync': { success: true },
      'POST /api/brain/dreams/sync': { success: true },
    });
    expect(await transferAnonymousData('tok', 'u7')).toBe(true);
    expect(service.calls.map((c) => [c.path, c.headers.Authorization, c.body])).toEqual([
      ['/api/brain/monologues/sync', 'Bearer tok', { monologues: [{ id: 1, text: '我在想' }, { id: 2, text: '又一个念头' }] }],
      ['/api/brain/dreams/sync', 'Bearer tok', { dreams: [{ id: 1, details: '飞翔' }] }],
    ]);
    expect(await readRecord('Veltrix_UBS_u7', 'brain_state', 'brain_state')).toEqual({ id: 'brain_state', emotion: { mood: 'calm' } });
    expect(await databaseNames()).toEqual(['Veltrix_UBS_u7']);
  });

  it.each([
    ['the monologue upload fails', { 'POST /api/brain/monologues/sync': () => jsonResponse({ error: '服务暂时不可用' }), 'POST /api/brain/dreams/sync': { success: true } }],
    ['the dream upload gets no answer', { 'POST /api/brain/monologues/sync': { success: true }, 'POST /api/brain/dreams/sync': new TypeError('Failed to fetch') }],
  ])('keeps every signed-out database when %s', async (_n, routes) => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    installFakeService(routes);
    expect(await settle(transferAnonymousData('tok', 'u7'))).toBe(false);
    vi.useRealTimers();
    expect(await readAllRecords('Veltrix_Monologue', 'monologues')).toHaveLength(2);
    expect(await readAllRecords('Veltrix_Dreams', 'dream_log')).toHaveLength(1);
    expect(await databaseNames()).toEqual(['Veltrix_Dreams', 'Veltrix_Monologue', 'Veltrix_UBS', 'Veltrix_UBS_u7']);
  });

  it('reads missing databases as empty without creating them', async () => {
    vi.stubGlobal('indexedDB', new IDBFactory());
    const service = installFakeService({});
    expect(await transferAnonymousData('tok', 'u7')).toBe(true);
    expect(service.fetch).not.toHaveBeenCalled();
    expect(await databaseNames()).toEqual([]);
  });
});
