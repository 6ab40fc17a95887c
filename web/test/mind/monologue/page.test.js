import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../../src/service/error-center/index.js', () => ({
  showToast: vi.fn(),
  fetchWithRetry: vi.fn(async () => ({ ok: true })),
}));

const { showToast, fetchWithRetry } = await import('../../../src/service/error-center/index.js');
const { installMonologue } = await import('../../../src/mind/monologue/install.js');
const { getMonologueState, generateMonologue, resetMonologue } = await import('../../../src/mind/monologue/engine.js');
const { installManualClock } = await import('../dream/manual-clock.js');

const START = new Date(2025, 2, 4, 20, 0).getTime();
let clock;
let installed;

beforeEach(() => {
  document.body.innerHTML = '<button id="btn-monologue" aria-disabled="true">💭</button><span id="stat-monologue">—</span>';
  clock = installManualClock(START);
  vi.spyOn(console, 'log').mockImplementation(() => {});
});

afterEach(() => {
  installed?.stop();
  resetMonologue();
  clock.restore();
  delete window.__nodePersistence;
  vi.clearAllMocks();
  vi.restoreAllMocks();
});

const button = () => document.getElementById('btn-monologue');
const line = () => document.getElementById('stat-monologue');

describe('the monologue button', () => {
  it('starts thoughts that appear in the HUD without any chat service, and stops them', async () => {
    installed = await installMonologue({});
    expect(getMonologueState().running).toBe(false);
    expect(button().hasAttribute('aria-disabled')).toBe(false);

    button().click();
    await clock.advance(0);
    expect(showToast).toHaveBeenCalledWith('💭 内心独白已启动', 'info');
    expect(button().classList.contains('active')).toBe(true);
    expect(line().textContent.length).toBeGreaterThan(5);
    expect(line().style.color).toBe('#a78bfa');
    expect(JSON.parse(localStorage.getItem('veltrix_node_monologue'))).toEqual({ active: true, savedAt: START });

    const first = line().textContent;
    await clock.advance(60_000);
    expect(getMonologueState().count).toBe(2);
    expect(line().textContent).not.toBe(first);

    button().click();
    expect(showToast).toHaveBeenLastCalledWith('💭 内心独白已停止', 'info');
    expect(line().textContent).toBe('已停止');
    expect(line().style.color).toBe('#666');
    expect(button().classList.contains('active')).toBe(false);
    expect(localStorage.getItem('veltrix_node_monologue')).toBeNull();
    await clock.advance(180_000);
    expect(getMonologueState().count).toBe(2);
  });

  it('keeps the flag through the page\'s node persistence when it is there', async () => {
    const saveNodeState = vi.fn();
    window.__nodePersistence = { saveNodeState };
    installed = await installMonologue({});
    button().click();
    button().click();
    expect(saveNodeState.mock.calls).toEqual([['monologue', true], ['monologue', false]]);
  });

  it('a monologue left on last time starts again with an immediate thought', async () => {
    localStorage.setItem('veltrix_node_monologue', JSON.stringify({ active: true, savedAt: 1 }));
    installed = await installMonologue({});
    await clock.advance(0);
    expect(getMonologueState()).toMatchObject({ running: true, count: 1 });
    expect(button().classList.contains('active')).toBe(true);
  });

  it('a thought is copied to the account only when signed in', async () => {
    await generateMonologue();
    expect(fetchWithRetry).not.toHaveBeenCalled();
    localStorage.setItem('veltrix_token', 'abc');
    const text = await generateMonologue();
    await clock.advance(0);
    const [path, options] = fetchWithRetry.mock.calls[0];
    expect(path).toBe('/api/brain/monologues/sync');
    expect(options.headers.Authorization).toBe('Bearer abc');
    expect(JSON.parse(options.body).monologues[0]).toMatchObject({ text, context: '', emotion: { emotion: 'calm' } });
  });
});
