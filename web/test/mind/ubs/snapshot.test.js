import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { deserializeUBS, serializeUBS } from '../../../src/mind/ubs/snapshot.js';
import { resetLazyExports, setLazyExport } from '../../../src/mind/ubs/modules.js';
import { formatUBSForPrompt } from '../../../src/mind/ubs/prompt-line.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';

const GLOBALS = ['__SNN_STATS__', '__VELTRIX_USER__', '__emotionEngine', '__moralEngine', '__narrativeEngine', '__growthStage'];
const SOURCES = ['getCurrentPathology', 'getEEGData', 'getBandAnalysis', 'getConnectomeStats', 'getLODInfo'];
let restore;

beforeEach(() => {
  restore = setClock({ now: () => Date.UTC(2025, 2, 4, 10, 0, 0) });
  for (const name of SOURCES) setLazyExport(name, null);
  document.body.innerHTML = '';
});
afterEach(() => {
  restore();
  resetLazyExports();
  for (const g of GLOBALS) delete window[g];
});

describe('the brain-state snapshot', () => {
  it('with nothing on screen holds only time and an empty active record, and its prompt line is empty', async () => {
    window.__VELTRIX_USER__ = { id: 7, username: 'lin' };
    window.__emotionEngine = createEmotionEngine();
    const snapshot = await serializeUBS();
    expect(snapshot).toEqual({
      timestamp: '2025-03-04T10:00:00.000Z',
      active: {},
      user: { name: 'lin', isLoggedIn: true },
      emotion: { dominantPersonality: 'neutral', dEmotion: 0, stability: 0 },
    });
    expect(formatUBSForPrompt(snapshot)).toBe('');
  });

  it('gathers every source that is present', async () => {
    document.body.innerHTML = '<div id="region-label"><div class="name"> 海马体 </div><div class="desc">记忆</div></div>';
    setLazyExport('getCurrentPathology', () => ({ id: 'epilepsy', name: '癫痫' }));
    setLazyExport('getEEGData', () => ({ connected: true, electrodes: { Fp1: { raw: 1 } } }));
    setLazyExport('getBandAnalysis', () => ({ delta: { min: 0.5, max: 4, avgPower: 0.5 }, alpha: 12, note: 'x' }));
    setLazyExport('getConnectomeStats', () => ({ totalBundles: 16, totalFibers: 170 }));
    setLazyExport('getLODInfo', () => ({ currentLevel: 'micro' }));
    window.__SNN_STATS__ = { firingRate: 12.345, activeNeurons: 37 };
    window.__VELTRIX_USER__ = { id: 1, nickname: '阿林', name: 'lin' };
    window.__moralEngine = {
      getMoralProfile: () => ({ moralStage: 'conventional', foundations: [{ id: 'care', value: 0.7 }] }),
      getCompoundOkScore: () => 0.8,
    };
    window.__narrativeEngine = {
      getNarrativeState: () => ({ stage: 'child', ageDays: 3, selfGap: 0.2 }),
      getIdentitySummary: () => '我是 Veltrix',
    };
    window.__growthStage = { stage: 'curious', name: '好奇', days: 3 };
    const snapshot = await serializeUBS();
    expect(snapshot.active).toEqual({
      currentRegion: '海马体',
      regionDesc: '记忆',
      pathology: 'epilepsy',
      eeg: { active: true, bands: { delta: '0.50', alpha: '12.00' } },
      snn: { firingRate: '12.3', activeNeurons: 37, totalNeurons: 1000 },
      connectome: { connections: 16 },
      viewLevel: 'micro',
    });
    expect(snapshot.user).toEqual({ name: '阿林', isLoggedIn: true });
    window.__VELTRIX_USER__ = { id: 2 };
    expect((await serializeUBS()).user).toEqual({ name: '用户', isLoggedIn: true });
    expect(snapshot.moral).toEqual({ stage: 'conventional', foundations: { care: 0.7 }, compoundOkScore: 0.8 });
    expect(snapshot.narrative).toEqual({ identity: '我是 Veltrix', stage: 'child', days: 3, selfGap: 0.2 });
    expect(snapshot.growth).toEqual({ stage: '好奇', days: 3 });
  });

  it.each([
    ['the normal pathology', 'getCurrentPathology', () => ({ id: 'normal' }), 'pathology'],
    ['EEG without any electrode data', 'getEEGData', () => ({ connected: false, electrodes: {} }), 'eeg'],
    ['a source that throws', 'getLODInfo', () => { throw new Error('boom'); }, 'viewLevel'],
    ['a connectome call that returns nothing', 'getConnectomeStats', () => undefined, 'connectome'],
  ])('leaves out %s', async (_name, source, fn, field) => {
    setLazyExport(source, fn);
    const snapshot = await serializeUBS();
    expect(snapshot.active).not.toHaveProperty(field);
  });

  it('a failing engine facade leaves its field out without failing the snapshot', async () => {
    window.__narrativeEngine = { getNarrativeState: () => { throw new Error('db'); } };
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const snapshot = await serializeUBS();
    expect(snapshot).not.toHaveProperty('narrative');
    expect(snapshot.active).toEqual({});
  });
});

describe('deserialising a snapshot', () => {
  it('gives nothing for text that is not JSON, the record for JSON text, and the same record for a record', () => {
    const record = { timestamp: 't', active: {} };
    expect(deserializeUBS('{not json')).toBeUndefined();
    expect(deserializeUBS(JSON.stringify(record))).toEqual(record);
    expect(deserializeUBS(record)).toBe(record);
  });

  it('hands the emotion field to an engine that offers setState', () => {
    const setState = vi.fn();
    window.__emotionEngine = { setState };
    deserializeUBS({ active: {}, emotion: { dominantPersonality: 'positive' } });
    expect(setState).toHaveBeenCalledWith({ dominantPersonality: 'positive' });
  });
});
