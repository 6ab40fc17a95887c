import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../../src/service/error-center/index.js', () => ({
  showToast: vi.fn(),
  fetchWithRetry: vi.fn(async () => ({ ok: true })),
}));

const { showToast, fetchWithRetry } = await import('../../../src/service/error-center/index.js');
const { dreamSheetMarkup } = await import('../../../src/mind/dream/panel.js');
const { renderDreamHud, renderStageLine } = await import('../../../src/mind/dream/hud.js');
const { postDreamRecord } = await import('../../../src/mind/dream/sync.js');
const { installDream, publishDreamFacade } = await import('../../../src/mind/dream/install.js');
const { emitBrainEvent } = await import('../../../src/lib/events.js');
const { installManualClock } = await import('./manual-clock.js');

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
});

afterEach(() => {
  document.body.innerHTML = '';
  vi.clearAllMocks();
  vi.restoreAllMocks();
});

describe('the dream sheet', () => {
  it('shows dream text from the model as text, never as markup', () => {
    const evil = '<img src=x onerror="alert(1)">梦';
    document.body.innerHTML = dreamSheetMarkup(
      { lastDream: evil, quality: { overall: '0.42', totalThemes: 1 }, totalDreamNights: 3 },
      [{ theme: '<b>星空</b>', frequency: 2 }],
      false,
    );
    expect(document.querySelector('img')).toBeNull();
    expect(document.querySelector('b')).toBeNull();
    expect(document.querySelector('.dream-last').textContent).toBe(`「${evil}」`);
    expect(document.querySelector('.dream-chip').textContent).toBe('<b>星空</b> ×2');
    expect(document.querySelector('.dream-quality').textContent).toBe('梦境质量: 42%');
    expect(document.querySelector('.dream-nights').textContent).toBe('梦境夜数: 3');
    expect(document.querySelector('#dream-sleep-now').textContent).toBe('🌙 立即入梦 (完整睡眠周期)');
  });

  it('before any dream it says so and offers no theme chips; at most 8 chips otherwise', () => {
    document.body.innerHTML = dreamSheetMarkup({ lastDream: '', quality: { overall: '0.00', totalThemes: 0 }, totalDreamNights: 0 }, [], false);
    expect(document.querySelector('.dream-last').textContent).toBe('尚未做过梦');
    expect(document.querySelector('.dream-hint').textContent).toBe('睡眠时会自动入梦');
    expect(document.querySelector('.dream-no-theme').textContent).toBe('尚无梦境主题');
    const themes = Array.from({ length: 12 }, (_, i) => ({ theme: `t${i}`, frequency: 1 }));
    document.body.innerHTML = dreamSheetMarkup({ lastDream: 'x', quality: { overall: '0.1' }, totalDreamNights: 1 }, themes, true);
    expect(document.querySelectorAll('.dream-chip')).toHaveLength(8);
    expect(document.querySelector('#dream-sleep-now').disabled).toBe(true);
  });
});

describe('the dream HUD', () => {
  const hud = '<span id="dream-stage"></span><span id="dream-cycle"></span><span id="dream-memories"></span><span id="dream-n3-info"></span><span id="dream-rem-info"></span><span id="dream-status"></span>';
  it.each([
    [{ isDreaming: true, currentStage: 'N3', cycleCount: 2, totalMemoriesConsolidated: 7, n3Consolidated: 3, n3CreativeDreams: 2, remCreativityScore: 0.6, remArchetype: '飞翔' },
      ['梦境: 🌌 N3', '#9b59b6', '周期: 2', '记忆: 7', 'N3巩固: 3条✕2梦', 'REM创造: 60% 飞翔']],
    [{ isDreaming: false, currentStage: 'complete', cycleCount: 1, totalMemoriesConsolidated: 0, n3Consolidated: 0, n3CreativeDreams: 2, remCreativityScore: 0.4, remArchetype: '未知' },
      ['梦境: ✅ 完成', '#3dd68c', '周期: 1', '记忆: 0', 'N3巩固: 0条✕2梦', 'REM创造: 40% 未知']],
    [{ isDreaming: false, currentStage: null, cycleCount: 0, totalMemoriesConsolidated: 0, n3Consolidated: 0, n3CreativeDreams: 0, remCreativityScore: 0, remArchetype: '' },
      ['梦境: -', '#667', '周期: 0', '记忆: 0', 'N3巩固: 0条✕0梦', 'REM创造: 0%']],
  ])('shows the status %#', (status, [stage, color, cycle, memories, n3, rem]) => {
    document.body.innerHTML = hud;
    renderDreamHud(status);
    const text = (id) => document.getElementById(id).textContent;
    expect([text('dream-stage'), text('dream-cycle'), text('dream-memories'), text('dream-n3-info'), text('dream-rem-info')])
      .toEqual([stage, cycle, memories, n3, rem]);
    expect(document.getElementById('dream-stage').style.color).toBe(color);
  });

  it('a stage line carries the label and the first 40 characters of the summary', () => {
    document.body.innerHTML = hud;
    const summary = 'REM高速梦境完成: 1,000,000次迭代模拟, 812个脉冲簇, 创造力评分0.51, 耗时3ms';
    renderStageLine('REM', summary);
    expect(document.getElementById('dream-status').textContent).toBe(`⭐ REM | ${[...summary].slice(0, 40).join('')}`);
    expect(document.getElementById('dream-status').style.color).toBe('#9b59b6');
    renderStageLine('N1', '');
    expect(document.getElementById('dream-status').textContent).toBe('🌙 N1 | ...');
  });
});

describe('copies to the account service', () => {
  it('sends nothing without a sign-in token', async () => {
    expect(await postDreamRecord({ stage: 'N1' })).toBe(false);
    expect(fetchWithRetry).not.toHaveBeenCalled();
  });

  it('posts the record with the bearer token, and a failed answer is harmless', async () => {
    localStorage.setItem('veltrix_token', 'tok123');
    expect(await postDreamRecord({ stage: 'N1', cycle: 1 })).toBe(true);
    const [path, options] = fetchWithRetry.mock.calls[0];
    expect(path).toBe('/api/brain/dreams/sync');
    expect(options.headers).toEqual({ 'Content-Type': 'application/json', Authorization: 'Bearer tok123' });
    expect(JSON.parse(options.body)).toEqual({ dreams: [{ stage: 'N1', cycle: 1 }] });
    fetchWithRetry.mockResolvedValueOnce(null);
    expect(await postDreamRecord({ stage: 'N2' })).toBe(false);
    fetchWithRetry.mockRejectedValueOnce(new Error('offline'));
    expect(await postDreamRecord({ stage: 'N3' })).toBe(false);
  });
});

describe('the dream wiring of the page', () => {
  it('publishes the facade with every member other engines read', () => {
    publishDreamFacade();
    expect(Object.keys(window.__dreamEngine).sort()).toEqual([
      'getDreamExperienceSummary', 'getDreamLog', 'getDreamQualityScore', 'getDreamQueue', 'getDreamStatus',
      'getDreamThemes', 'getLastDreamSummary',
    ]);
  });

  it('a full sleep asked for by event ends with the dream remnant notice, a narrative milestone and the HUD', async () => {
    document.body.innerHTML = '<span id="dream-status"></span><span id="dream-stage"></span>';
    const clock = installManualClock(new Date(2025, 2, 4, 3, 0).getTime());
    const recordMilestone = vi.fn();
    window.__narrativeEngine = { recordMilestone };
    const installed = installDream({ dream: { enabled: true, sleepCycle: { defaultCycles: 2 } } });
    const woke = new Promise((resolve) => window.addEventListener('brain:wakeUp', resolve, { once: true }));
    emitBrainEvent('startFullSleep', { cycles: 1 });
    await clock.runUntilSettled(woke);
    installed.stop();
    clock.restore();
    delete window.__narrativeEngine;

    const [message, type, duration] = showToast.mock.calls[0];
    expect(message).toMatch(/^🌙 梦境残留: 在星空下的海面，/);
    expect([type, duration]).toEqual(['info', 8000]);
    expect(recordMilestone).toHaveBeenCalledWith('dream', '晨间觉醒 — 完成1个睡眠周期, 巩固0条记忆', '', { icon: '🌅' });
    expect(document.getElementById('dream-status').textContent).toMatch(/^⭐ REM \| REM高速梦境完成/);
    expect(document.getElementById('dream-stage').textContent).toBe('梦境: -'); // a finished full sleep clears the stage
  });

  it('switched off, it installs nothing', () => {
    expect(installDream({ dream: { enabled: false } })).toBeNull();
  });
});
