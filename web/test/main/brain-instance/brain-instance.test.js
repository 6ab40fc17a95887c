import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeService, jsonResponse, settle } from '../../service/auth/fake-service.js';
import { BrainInstance } from '../../../src/main/brain-instance/brain-instance.js';

const T0 = Date.UTC(2025, 2, 1, 8);
const iso = (ms) => new Date(ms).toISOString();
const OWNER = { getToken: () => 'tok', currentUserId: () => 'u1' };
const SMALL_NET = { neuronCount: 40, connectionProb: 0.2 };

/** A stored brain with a small network so tests stay quick. */
function storedState(extra = {}) {
  return { version: 2, userId: 'u1', snn: { config: SMALL_NET, weights: null, connections: null, time: 0 }, ...extra };
}

function putCount(service) {
  return service.count('PUT /api/brain/state');
}

beforeEach(() => {
  vi.useFakeTimers({ now: T0, toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('serialising and restoring', () => {
  it('a saved brain comes back with the same synapses, time, emotion and local values, histories capped at 200', async () => {
    installFakeService({ 'GET /api/brain/state': { state: storedState(), updatedAt: iso(T0) } });
    const first = await settle(BrainInstance.load('u1', OWNER));
    first.snn.run(300);
    first.emotion.handleInteraction('user_positive_feedback');
    localStorage.setItem('veltrix_first_run', '1700000000000');
    localStorage.setItem('veltrix_stage_upgrades', JSON.stringify([{ stage: 1 }]));
    localStorage.setItem('veltrix_circadian_offset', '3');
    const at = Date.now();
    const saved = JSON.parse(JSON.stringify(first.serialize()));
    expect(saved).toMatchObject({ version: 2, userId: 'u1', savedAt: at, growth: { firstRun: 1700000000000, upgradeHistory: [{ stage: 1 }] } });
    expect(saved.circadian).toEqual({ offset: '3', loginHistory: '', fatigue: '', interactionCount: '0', lastResetDate: '' });
    expect(saved.digitalTwin.lfpHistory).toHaveLength(200);
    expect(saved.digitalTwin.firingRateHistory.length).toBeLessThanOrEqual(200);

    localStorage.clear();
    installFakeService({ 'GET /api/brain/state': { state: saved, updatedAt: iso(T0) } });
    const second = await settle(BrainInstance.load('u1', OWNER));
    expect(second.snn.time).toBe(300);
    expect(second.snn.config.neuronCount).toBe(40);
    expect(second.snn.connections).toEqual(saved.snn.connections);
    expect(Array.from(second.snn.weights)).toEqual(Array.from(Float32Array.from(saved.snn.weights)));
    const { savedAt: _a, ...emotionBack } = second.emotion.serialize();
    const { savedAt: _b, ...emotionSaved } = saved.emotion;
    expect(emotionBack).toEqual(emotionSaved);
    expect(localStorage.getItem('veltrix_first_run')).toBe('1700000000000');
    expect(localStorage.getItem('veltrix_circadian_offset')).toBe('3');
    expect(second.dirty).toBe(false);
  });
});

describe('loading, and never overwriting the stored brain after a failed load', () => {
  it.each([
    ['a stored state', { state: storedState(), updatedAt: iso(T0) }, true, 40],
    ['an answer with nothing stored', { success: true }, true, 1000],
    ['an error answer (desktop build)', { error: '桌面离线模式' }, false, 1000],
    ['a lost connection', new TypeError('Failed to fetch'), false, 1000],
  ])('after %s saves only when the service said what it holds', async (_n, answer, saves, neurons) => {
    const service = installFakeService({ 'GET /api/brain/state': answer, 'PUT /api/brain/state': { success: true } });
    const brain = await settle(BrainInstance.load('u1', OWNER));
    expect(brain.snn.neurons.length).toBe(neurons);
    expect(brain.dirty).toBe(false);
    brain.startAutoSave();
    brain.emotion.handleInteraction('user_greeting');
    expect(brain.dirty).toBe(true);
    await settle(vi.advanceTimersByTimeAsync(30000));
    expect(putCount(service)).toBe(saves ? 1 : 0);
    expect(brain.dirty).toBe(!saves);
    brain.destroy();
  });

  it('logs the failed load only when no answer came', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    installFakeService({ 'GET /api/brain/state': { error: '登录已过期' } });
    await settle(BrainInstance.load('u1', OWNER));
    expect(warn.mock.calls.some((c) => String(c[0]).includes('从服务器加载失败'))).toBe(false);
    installFakeService({ 'GET /api/brain/state': new TypeError('Failed to fetch') });
    await settle(BrainInstance.load('u1', OWNER));
    expect(warn.mock.calls.some((c) => c[0] === '[BrainInstance] 从服务器加载失败，创建空白大脑:')).toBe(true);
  });

  it('once the service is back after a failed load, the stored brain is taken instead of the fresh one being written', async () => {
    installFakeService({ 'GET /api/brain/state': new TypeError('Failed to fetch') });
    const brain = await settle(BrainInstance.load('u1', OWNER));
    brain.startAutoSave();
    brain.markDirty();
    const synced = vi.fn();
    window.addEventListener('brain-synced', synced);
    const service = installFakeService({
      'GET /api/brain/state': { state: storedState({ snn: { config: { neuronCount: 33 }, time: 77 } }), updatedAt: iso(T0 - 3600e3) },
      'PUT /api/brain/state': { success: true },
    });
    await settle(vi.advanceTimersByTimeAsync(30000));
    window.removeEventListener('brain-synced', synced);
    expect(putCount(service)).toBe(0);
    expect(brain.snn.neurons.length).toBe(33);
    expect(synced).toHaveBeenCalledTimes(1);
    brain.destroy();
  });
});

describe('saving changes', () => {
  async function loaded(routes) {
    const service = installFakeService({ 'GET /api/brain/state': { state: storedState(), updatedAt: iso(T0) }, ...routes });
    const brain = await settle(BrainInstance.load('u1', OWNER));
    return { brain, service };
  }

  it('nothing is sent while nothing changed; a running network counts as a change at the next tick', async () => {
    const { brain, service } = await loaded({ 'PUT /api/brain/state': { success: true } });
    brain.startAutoSave(30000);
    await settle(vi.advanceTimersByTimeAsync(30000));
    expect(putCount(service)).toBe(0);
    for (let i = 0; i < 16; i++) brain.snn.step();
    await settle(vi.advanceTimersByTimeAsync(30000));
    expect(putCount(service)).toBe(1);
    const sent = service.calls.find((c) => c.method === 'PUT');
    expect(sent.headers.Authorization).toBe('Bearer tok');
    expect(sent.body.state.snn.time).toBe(16);
    expect(brain.lastSavedAt).toBeGreaterThanOrEqual(T0 + 60000);
    brain.destroy();
  });

  it('a failed save keeps the change pending and the next tick sends it again', async () => {
    let ok = false;
    const { brain, service } = await loaded({ 'PUT /api/brain/state': () => (ok ? { success: true } : jsonResponse({ error: '服务暂时不可用' })) });
    brain.startAutoSave();
    brain.emotion.setEmotion('happy');
    await settle(vi.advanceTimersByTimeAsync(30000));
    expect(brain.dirty).toBe(true);
    ok = true;
    await settle(vi.advanceTimersByTimeAsync(30000));
    expect(putCount(service)).toBe(2);
    expect(brain.dirty).toBe(false);
    brain.destroy();
  });

  it('a change made while a save is on its way stays pending', async () => {
    let release;
    const { brain } = await loaded({ 'PUT /api/brain/state': () => new Promise((r) => { release = () => r(jsonResponse({ success: true })); }) });
    brain.markDirty();
    const saving = brain.saveToServer();
    await vi.advanceTimersByTimeAsync(0);
    brain.emotion.handleInteraction('user_greeting');
    release();
    expect(await saving).toBe(true);
    expect(brain.dirty).toBe(true);
  });

  it('leaving the page sends pending changes at once', async () => {
    const { brain, service } = await loaded({ 'PUT /api/brain/state': { success: true } });
    brain.startAutoSave();
    brain.snn.applyDrug('caffeine', 0.5);
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    await settle(vi.advanceTimersByTimeAsync(0));
    delete document.visibilityState;
    expect(putCount(service)).toBe(1);
    brain.destroy();
  });

  it('is refused when the signed-in user is no longer this brain\'s owner', async () => {
    const service = installFakeService({ 'GET /api/brain/state': { success: true }, 'PUT /api/brain/state': { success: true } });
    let signedIn = 'u1';
    const brain = await settle(BrainInstance.load('u1', { getToken: () => 'tok', currentUserId: () => signedIn }));
    signedIn = 'u2';
    expect(await settle(brain.saveNow())).toBe(false);
    expect(putCount(service)).toBe(0);
  });
});

describe('reloading when the page comes back', () => {
  it.each([
    ['4 s after this page\'s save is its own copy and ignored', 4000, false],
    ['6 s after this page\'s save is newer and applied', 6000, true],
  ])('a stored copy %s', async (_n, after, applied) => {
    installFakeService({ 'GET /api/brain/state': { state: storedState(), updatedAt: iso(T0) }, 'PUT /api/brain/state': { success: true } });
    const brain = await settle(BrainInstance.load('u1', OWNER));
    vi.setSystemTime(T0 + 60000);
    await settle(brain.saveNow());
    installFakeService({ 'GET /api/brain/state': { state: storedState({ snn: { config: { neuronCount: 21 } } }), updatedAt: iso(T0 + 60000 + after) } });
    const synced = vi.fn();
    window.addEventListener('brain-synced', synced);
    expect(await settle(brain.reloadFromServer())).toBe(applied);
    window.removeEventListener('brain-synced', synced);
    expect(brain.snn.neurons.length).toBe(applied ? 21 : 40);
    expect(synced.mock.calls.map((c) => c[0].detail)).toEqual(applied ? [{ from: 'cloud', at: iso(T0 + 60000 + after) }] : []);
  });
});
