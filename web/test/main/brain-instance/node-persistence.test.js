import { afterEach, describe, expect, it, vi } from 'vitest';

const monologue = vi.hoisted(() => ({ running: false, starts: 0 }));
vi.mock('../../../src/mind/monologue/index.js', () => ({
  getMonologueState: () => ({ running: monologue.running }),
  startMonologueWithDisplay: () => {
    monologue.starts++;
    monologue.running = true;
    return true;
  },
}));

const { clearAllNodeStates, getNodeState, restoreNodeStates, saveNodeState } = await import('../../../src/main/brain-instance/node-persistence.js');
const { countVisit } = await import('../../../src/main/brain-instance/visits.js');

afterEach(() => {
  monologue.running = false;
  monologue.starts = 0;
});

describe('engine restart flags', () => {
  it.each([
    ['monologue', 'veltrix_node_monologue'],
    ['survival', 'veltrix_node_survival'],
    ['play', 'veltrix_node_play'],
  ])('"%s" is written active with its extras and removed when inactive', (node, key) => {
    saveNodeState(node, true, { mode: 'auto' });
    expect(JSON.parse(localStorage.getItem(key))).toMatchObject({ active: true, mode: 'auto', savedAt: expect.any(Number) });
    expect(getNodeState(node)).toMatchObject({ active: true });
    saveNodeState(node, false);
    expect(localStorage.getItem(key)).toBeNull();
  });

  it('ignores other node names and clears all three', () => {
    saveNodeState('dream', true);
    expect(Object.keys(localStorage)).toEqual([]);
    saveNodeState('monologue', true);
    saveNodeState('play', true);
    clearAllNodeStates();
    expect(Object.keys(localStorage)).toEqual([]);
  });

  it.each([
    ['an active flag starts the monologue once', true, false, 1, ['monologue']],
    ['a removed flag starts nothing', false, false, 0, []],
    ['a monologue already running is left alone', true, true, 0, []],
  ])('%s', async (_n, active, running, starts, restarted) => {
    saveNodeState('monologue', active);
    monologue.running = running;
    expect(await restoreNodeStates()).toEqual(restarted);
    expect(monologue.starts).toBe(starts);
  });

  it('an active flag of an engine this build lacks is skipped quietly', async () => {
    saveNodeState('survival', true);
    saveNodeState('play', true);
    expect(await restoreNodeStates()).toEqual([]);
  });
});

describe('the visit counter', () => {
  it('adds one per start and shows it', () => {
    document.body.innerHTML = '<span id="visit-count"></span>';
    localStorage.setItem('mindweave-visits', 'garbage');
    expect(countVisit()).toBe(1);
    expect(countVisit()).toBe(2);
    expect(document.getElementById('visit-count').textContent).toBe('👁 2');
    expect(localStorage.getItem('mindweave-visits')).toBe('2');
  });
});
