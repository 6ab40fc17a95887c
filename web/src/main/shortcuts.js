// Keyboard shortcuts of the main page. shortcutFor() turns a key event into an action
// descriptor (testable without a page); installShortcuts() runs the actions. Keys
// typed into the search box, an input field or a text area never trigger shortcuts.
// Features that arrive later plug their action in through feature-hooks.js; until
// they do, their key does nothing.
import { callFeatureHook, hasFeatureHook } from './feature-hooks.js';

function isTypingTarget(el) {
  if (!el) return false;
  const tag = el.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || el.isContentEditable === true;
}

/** The action for a key event, or null. `focused` is the element that has the focus. */
export function shortcutFor(event, focused) {
  if (isTypingTarget(focused) || isTypingTarget(event.target)) return null;
  const key = event.key;
  if (event.ctrlKey && event.shiftKey && (key === 'E' || key === 'e')) return { action: 'errorPanel' };
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (key >= '1' && key <= '7' && key.length === 1) return { action: 'flyRegion', index: Number(key) - 1 };
  switch (key) {
    case 'Escape':
      return { action: 'closeAll' };
    case 't':
    case 'T':
      return { action: 'tour' };
    case 'r':
    case 'R':
      return { action: 'reset' };
    case 's':
    case 'S':
      return { action: 'signalChain' };
    case 'v':
    case 'V':
      return { action: 'volume' };
    case 'm':
    case 'M':
      return { action: 'sonify' };
    case 'p':
    case 'P':
      return { action: 'pathology' };
    default:
      return null;
  }
}

/** The mode after `current` in the list, wrapping; the first for an unknown current. */
export function nextPathologyMode(modes, current) {
  if (!modes?.length) return null;
  const i = modes.indexOf(current);
  return modes[(i + 1) % modes.length];
}

/**
 * @param brain the facade
 * @param deps {closeAllPanels, toggleErrorPanel}
 */
export function runShortcut(action, brain, deps) {
  const config = brain.config;
  switch (action.action) {
    case 'errorPanel':
      deps.toggleErrorPanel?.();
      return true;
    case 'flyRegion': {
      const region = config.regions[action.index];
      if (!region) return false;
      brain.flyTo(region.id);
      brain.signals?.chain?.(region.id, 2, 0.5);
      return true;
    }
    case 'closeAll':
      deps.closeAllPanels?.();
      callFeatureHook('leaveMicroscopic');
      return true;
    case 'tour':
      if (brain.tour?.running) brain.stopTour();
      else brain.startTour();
      return true;
    case 'reset':
      brain.resetView();
      return true;
    case 'signalChain':
      brain.signals?.chain?.('frontal', 3, 0.6);
      return true;
    case 'volume':
      if (!config.volumeRendering?.enabled || !hasFeatureHook('toggleVolume')) return false;
      callFeatureHook('toggleVolume');
      return true;
    case 'sonify':
      if (!config.sonification?.enabled || !hasFeatureHook('toggleSonification')) return false;
      callFeatureHook('toggleSonification');
      return true;
    case 'pathology': {
      if (!config.pathology?.enabled || !brain.pathology) return false;
      const current = brain.getPathology()?.id ?? brain.pathology.currentId ?? null;
      const next = nextPathologyMode(config.pathology.modes, current);
      if (next && brain.setPathology(next)) callFeatureHook('refreshPathologyPanel');
      return true;
    }
    default:
      return false;
  }
}

export function installShortcuts(brain, deps, doc = globalThis.document) {
  const onKey = (event) => {
    const action = shortcutFor(event, doc.activeElement);
    if (!action) return;
    if (action.action === 'errorPanel') event.preventDefault();
    runShortcut(action, brain, deps);
  };
  doc.addEventListener('keydown', onKey);
  return () => doc.removeEventListener('keydown', onKey);
}
