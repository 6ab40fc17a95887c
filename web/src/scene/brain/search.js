// The region search box: suggestions while typing, Enter or a click flies to the region.

import './brain-ui.css';
import { html } from '../../lib/escape.js';
import { setTimer, clearTimer } from '../../lib/clock.js';
import { LOBES } from './lobes.js';
import { ATLAS_RECORDS } from './regions.js';
import { buildSearchIndex, searchRegions } from './search-index.js';

const BLUR_CLOSE_MS = 200;

/**
 * Wires a search input and its suggestion list. flyTo(id) is called for the chosen region.
 * Returns {search(query), close(), dispose()}.
 */
export function initRegionSearch({ input, suggestions, flyTo }) {
  if (!input || !suggestions) return null;
  const index = buildSearchIndex(LOBES, ATLAS_RECORDS);
  let matches = [];
  let blurTimer = null;

  function close() {
    suggestions.classList.remove('active');
    suggestions.innerHTML = '';
    matches = [];
  }

  function choose(entry) {
    if (!entry) return;
    input.value = entry.name;
    close();
    flyTo?.(entry.id);
  }

  function render() {
    if (!matches.length) {
      close();
      return;
    }
    suggestions.innerHTML = matches
      .map((m, i) => html`<div class="search-suggestion" data-index="${i}" data-region="${m.id}">`
        + html`<span class="color-dot" style="background:${m.color}"></span>`
        + html`<span class="name">${m.name}</span><span class="desc">${m.short}</span></div>`)
      .join('');
    suggestions.classList.add('active');
  }

  function search(query) {
    matches = searchRegions(query, index);
    render();
    return matches;
  }

  const onInput = () => search(input.value);
  const onFocus = () => {
    if (input.value.trim()) search(input.value);
  };
  const onBlur = () => {
    clearTimer(blurTimer);
    blurTimer = setTimer(close, BLUR_CLOSE_MS);
  };
  const onKey = (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      const first = matches[0] || searchRegions(input.value, index)[0];
      choose(first);
    } else if (e.key === 'Escape') {
      close();
      input.blur();
    }
  };
  const onPick = (e) => {
    const item = e.target.closest?.('.search-suggestion');
    if (item) choose(matches[Number(item.dataset.index)]);
  };

  input.addEventListener('input', onInput);
  input.addEventListener('focus', onFocus);
  input.addEventListener('blur', onBlur);
  input.addEventListener('keydown', onKey);
  suggestions.addEventListener('click', onPick);
  // Keep the input focused while a suggestion is pressed, so the click lands before the list closes.
  suggestions.addEventListener('mousedown', (e) => e.preventDefault());

  return {
    search,
    close,
    dispose() {
      clearTimer(blurTimer);
      input.removeEventListener('input', onInput);
      input.removeEventListener('focus', onFocus);
      input.removeEventListener('blur', onBlur);
      input.removeEventListener('keydown', onKey);
      suggestions.removeEventListener('click', onPick);
    },
  };
}

/** Finds the page's search box ("region-search" or "search-input") and list and wires them to brain.flyTo. */
export function installRegionSearch(brain, doc = globalThis.document) {
  const input = doc?.getElementById('region-search') || doc?.getElementById('search-input');
  const suggestions = doc?.getElementById('search-suggestions');
  return initRegionSearch({ input, suggestions, flyTo: (id) => brain?.flyTo?.(id) });
}
