import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeService, jsonResponse, settle } from '../auth/fake-service.js';
import {
  getSyncStatus, queueSync, resetOfflineEngineForTests, setNetworkOnline, syncAll,
} from '../../../src/service/offline/engine.js';
import { startAutoSync, stopAutoSync } from '../../../src/service/offline/auto-sync.js';

const KEY = 'veltrix_sync_queue_v7';
const T0 = Date.UTC(2025, 0, 1, 12);
const stored = () => JSON.parse(localStorage.getItem(KEY));

beforeEach(() => {
  vi.useFakeTimers({ now: T0 });
  localStorage.setItem('veltrix_token', 'tok');
  resetOfflineEngineForTests();
  setNetworkOnline(true);
});

afterEach(() => {
  stopAutoSync();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('the sync queue', () => {
  it('stores every change under its key, ignores unknown categories, and is read back at load', () => {
    queueSync('knowledge', { node: 'a' });
    queueSync('other', { x: 1 });
    expect(stored()).toEqual({ brainState: [], knowledge: [{ data: { node: 'a' }, timestamp: T0 }], narrative: [], snnProfile: [] });
    resetOfflineEngineForTests();
    expect(getSyncStatus()).toMatchObject({ total: 1, backlog: { knowledge: 1, brainState: 0 } });
  });

  it('merges a stored record and skips what cannot be read', () => {
    localStorage.setItem(KEY, JSON.stringify({ narrative: [{ data: 1, timestamp: T0 }, 'junk'], unknown: [{ data: 2, timestamp: T0 }] }));
    resetOfflineEngineForTests();
    expect(getSyncStatus().backlog).toEqual({ brainState: 0, knowledge: 0, narrative: 1, snnProfile: 0 });
    localStorage.setItem(KEY, '{not json');
    resetOfflineEngineForTests();
    expect(getSyncStatus().total).toBe(0);
  });
});

describe('sending the queue', () => {
  it('without force sends only entries older than a minute, with the token, and removes what the service confirmed', async () => {
    queueSync('brainState', { v: 'old' });
    vi.setSystemTime(T0 + 31000);
    queueSync('brainState', { v: 'young' });
    vi.setSystemTime(T0 + 61000);
    const service = installFakeService({ 'POST /api/brain/brain-state/sync': { success: true } });
    const result = await settle(syncAll());
    expect(result).toEqual({ success: true, results: { brainState: 1, knowledge: 0, narrative: 0, snnProfile: 0 } });
    expect(service.calls.map((c) => [c.body, c.headers.Authorization])).toEqual([[{ v: 'old' }, 'Bearer tok']]);
    expect(stored().brainState.map((e) => e.data)).toEqual([{ v: 'young' }]);
  });

  it.each([
    ['no answer comes', new TypeError('Failed to fetch'), '服务无应答'],
    ['the desktop build answers offline', { error: '桌面离线模式' }, '桌面离线模式'],
    ['the service refuses the entry', () => jsonResponse({ error: '未登录' }), '未登录'],
    ['a server error page comes back', () => new Response('oops', { status: 500 }), '服务无应答'],
  ])('keeps every entry when %s and reports the failure', async (_n, answer, reason) => {
    queueSync('knowledge', { n: 1 });
    queueSync('narrative', { n: 2 });
    installFakeService({ 'POST /api/brain/knowledge/sync': answer, 'POST /api/brain/narrative/sync': { success: true } });
    const result = await settle(syncAll(true));
    expect(result.success).toBe(false);
    expect(result.reason).toBe(reason);
    expect(getSyncStatus().total).toBe(2);
    expect(stored().knowledge).toHaveLength(1);
  });

  it('after a failure, the next sync with the service back sends and removes the kept entries', async () => {
    queueSync('snnProfile', { p: 1 });
    installFakeService({ 'POST /api/brain/snn-profile/sync': new TypeError('Failed to fetch') });
    await settle(syncAll(true));
    const service = installFakeService({ 'POST /api/brain/snn-profile/sync': { success: true } });
    expect((await settle(syncAll(true))).results.snnProfile).toBe(1);
    expect(service.calls[0].body).toEqual({ p: 1 });
    expect(getSyncStatus().total).toBe(0);
  });

  it('with the network flag off resolves to "offline" and leaves the queue untouched', async () => {
    queueSync('knowledge', { n: 1 });
    setNetworkOnline(false);
    const service = installFakeService({});
    expect(await syncAll(true)).toEqual({ success: false, reason: 'offline' });
    expect(service.fetch).not.toHaveBeenCalled();
    expect(getSyncStatus().total).toBe(1);
  });

  it('two syncs started together send each entry once', async () => {
    queueSync('knowledge', { n: 1 });
    const service = installFakeService({ 'POST /api/brain/knowledge/sync': { success: true } });
    await settle(Promise.all([syncAll(true), syncAll(true)]));
    expect(service.count('POST /api/brain/knowledge/sync')).toBe(1);
  });

  it('the automatic check runs every two minutes only when online with entries waiting', async () => {
    const service = installFakeService({ 'POST /api/brain/narrative/sync': { success: true } });
    startAutoSync();
    await vi.advanceTimersByTimeAsync(120000);
    expect(service.fetch).not.toHaveBeenCalled();
    queueSync('narrative', { m: 1 });
    await vi.advanceTimersByTimeAsync(120000);
    expect(service.count('POST /api/brain/narrative/sync')).toBe(1);
    expect(getSyncStatus().total).toBe(0);
  });
});
