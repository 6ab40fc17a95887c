import { afterEach, describe, expect, it, vi } from 'vitest';
import { nextPathologyMode, runShortcut, shortcutFor } from '../../src/main/shortcuts.js';
import { setFeatureHook } from '../../src/main/feature-hooks.js';
import { createConfig } from '../../src/main/config.js';

const key = (k, mods = {}) => ({ key: k, ctrlKey: false, shiftKey: false, altKey: false, metaKey: false, target: document.body, ...mods });

afterEach(() => {
  for (const name of ['toggleVolume', 'toggleSonification', 'refreshPathologyPanel', 'leaveMicroscopic']) setFeatureHook(name, null);
});

describe('shortcut keys', () => {
  it.each([
    ['1', { action: 'flyRegion', index: 0 }],
    ['7', { action: 'flyRegion', index: 6 }],
    ['8', null],
    ['0', null],
    ['t', { action: 'tour' }],
    ['T', { action: 'tour' }],
    ['r', { action: 'reset' }],
    ['Escape', { action: 'closeAll' }],
    ['s', { action: 'signalChain' }],
    ['V', { action: 'volume' }],
    ['m', { action: 'sonify' }],
    ['p', { action: 'pathology' }],
    ['x', null],
  ])('key %s means %j', (k, action) => {
    expect(shortcutFor(key(k), document.body)).toEqual(action);
  });

  it.each([
    ['Ctrl+Shift+E toggles the error panel', key('E', { ctrlKey: true, shiftKey: true }), { action: 'errorPanel' }],
    ['Ctrl+T is the browser\'s, not the tour', key('t', { ctrlKey: true }), null],
    ['Alt+1 is not a region', key('1', { altKey: true }), null],
  ])('%s', (_name, event, action) => {
    expect(shortcutFor(event, document.body)).toEqual(action);
  });

  it.each([
    ['the search box', () => Object.assign(document.createElement('input'), { type: 'search' })],
    ['a text area', () => document.createElement('textarea')],
    ['a select', () => document.createElement('select')],
  ])('keys typed while %s has the focus trigger nothing', (_name, make) => {
    const el = make();
    for (const k of ['t', 'r', 's', '1', 'Escape', 'p']) {
      expect(shortcutFor(key(k, { target: el }), el)).toBeNull();
    }
  });
});

function fakeBrain(overrides = {}) {
  return {
    config: createConfig(),
    tour: null,
    signals: { chain: vi.fn() },
    flyTo: vi.fn(),
    resetView: vi.fn(),
    startTour: vi.fn(),
    stopTour: vi.fn(),
    getPathology: () => null,
    setPathology: vi.fn(() => true),
    pathology: null,
    ...overrides,
  };
}

describe('shortcut actions', () => {
  it('a digit flies to that lobe and sends a two-hop chain from it', () => {
    const brain = fakeBrain();
    runShortcut({ action: 'flyRegion', index: 3 }, brain, {});
    expect(brain.flyTo).toHaveBeenCalledWith('temporal');
    expect(brain.signals.chain).toHaveBeenCalledWith('temporal', 2, 0.5);
  });

  it('S sends a three-hop chain from the frontal lobe', () => {
    const brain = fakeBrain();
    runShortcut({ action: 'signalChain' }, brain, {});
    expect(brain.signals.chain).toHaveBeenCalledWith('frontal', 3, 0.6);
  });

  it('T starts a tour, or stops a running one', () => {
    const idle = fakeBrain();
    runShortcut({ action: 'tour' }, idle, {});
    expect(idle.startTour).toHaveBeenCalled();
    const touring = fakeBrain({ tour: { running: true } });
    runShortcut({ action: 'tour' }, touring, {});
    expect(touring.stopTour).toHaveBeenCalled();
  });

  it('Escape closes every panel and leaves the microscopic view', () => {
    const closeAllPanels = vi.fn();
    const leave = vi.fn();
    setFeatureHook('leaveMicroscopic', leave);
    runShortcut({ action: 'closeAll' }, fakeBrain(), { closeAllPanels });
    expect(closeAllPanels).toHaveBeenCalled();
    expect(leave).toHaveBeenCalled();
  });

  it.each([
    ['V without the volume feature does nothing', 'volume', 'toggleVolume', null, true, false],
    ['V with the feature switched off does nothing', 'volume', 'toggleVolume', vi.fn(), false, false],
    ['V with the feature on toggles it', 'volume', 'toggleVolume', vi.fn(), true, true],
    ['M with sonification on toggles it', 'sonify', 'toggleSonification', vi.fn(), true, true],
  ])('%s', (_name, action, hook, fn, enabled, called) => {
    const brain = fakeBrain();
    brain.config.volumeRendering.enabled = enabled;
    brain.config.sonification.enabled = enabled;
    setFeatureHook(hook, fn);
    expect(runShortcut({ action }, brain, {})).toBe(called);
    if (fn) expect(fn).toHaveBeenCalledTimes(called ? 1 : 0);
  });

  it('P switches to the next pathology mode and refreshes the panel; without the pathology module it does nothing', () => {
    const refresh = vi.fn();
    setFeatureHook('refreshPathologyPanel', refresh);
    const none = fakeBrain();
    expect(runShortcut({ action: 'pathology' }, none, {})).toBe(false);
    expect(none.setPathology).not.toHaveBeenCalled();
    const brain = fakeBrain({ pathology: {}, getPathology: () => ({ id: 'adhd' }) });
    runShortcut({ action: 'pathology' }, brain, {});
    expect(brain.setPathology).toHaveBeenCalledWith('autism');
    expect(refresh).toHaveBeenCalled();
  });

  it.each([
    [['a', 'b', 'c'], 'a', 'b'],
    [['a', 'b', 'c'], 'c', 'a'],
    [['a', 'b', 'c'], 'unknown', 'a'],
    [[], 'a', null],
  ])('in %j the mode after %s is %s', (modes, current, next) => {
    expect(nextPathologyMode(modes, current)).toBe(next);
  });
});
