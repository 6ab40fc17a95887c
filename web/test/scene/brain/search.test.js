import { describe, it, expect, vi, beforeEach } from 'vitest';
import { buildSearchIndex, searchRegions } from '../../../src/scene/brain/search-index.js';
import { initRegionSearch } from '../../../src/scene/brain/search.js';
import { LOBES } from '../../../src/scene/brain/lobes.js';
import { ATLAS_REGIONS } from '../../../src/scene/brain/atlas-data.js';

const index = buildSearchIndex(LOBES, ATLAS_REGIONS);

describe('region search query', () => {
  it.each([
    ['cerebellum', 'cerebellum'],
    ['小脑', 'cerebellum'],
    ['CEREBELLUM', 'cerebellum'],
    ['共济失调', 'cerebellum'],
    ['平衡与姿势', 'cerebellum'],
    ['Frontal Lobe', 'frontal'],
    ['hippocampus', 'L_hippocampus'],
  ])('finds "%s" first as %s', (query, id) => {
    expect(searchRegions(query, index)[0].id).toBe(id);
  });

  it('lists lobes before atlas regions', () => {
    const ids = searchRegions('额', index).map((e) => e.id);
    expect(ids[0]).toBe('frontal');
  });

  it.each([['a'], ['叶'], ['e']])('returns at most six entries for the common "%s"', (q) => {
    expect(searchRegions(q, index).length).toBeLessThanOrEqual(6);
    expect(searchRegions(q, index).length).toBeGreaterThan(1);
  });

  it.each([[''], ['   '], [null], ['zzzz-nothing']])('matches nothing for %s', (q) => {
    expect(searchRegions(q, index)).toEqual([]);
  });

  it('describes a lobe by the first part of its description', () => {
    expect(index.find((e) => e.id === 'frontal').short).toBe('决策');
  });
});

describe('region search box', () => {
  let input;
  let list;
  let flyTo;
  beforeEach(() => {
    document.body.innerHTML = '<input id="q"><div id="s"></div>';
    input = document.getElementById('q');
    list = document.getElementById('s');
    flyTo = vi.fn();
    initRegionSearch({ input, suggestions: list, flyTo });
  });
  const type = (text) => {
    input.value = text;
    input.dispatchEvent(new Event('input'));
  };

  it('shows suggestions with colour, name and short description while typing', () => {
    type('小脑');
    expect(list.classList.contains('active')).toBe(true);
    const item = list.querySelector('.search-suggestion');
    expect(item.querySelector('.name').textContent).toBe('小脑');
    expect(item.querySelector('.desc').textContent).toBe('运动协调');
    type('');
    expect(list.classList.contains('active')).toBe(false);
  });

  it('flies to the first match on Enter', () => {
    type('temporal');
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    expect(flyTo).toHaveBeenCalledWith('temporal');
  });

  it('fills the box, closes the list and flies on a click', () => {
    type('脑干');
    list.querySelector('.search-suggestion').dispatchEvent(new MouseEvent('click', { bubbles: true }));
    expect(input.value).toBe('脑干');
    expect(list.classList.contains('active')).toBe(false);
    expect(flyTo).toHaveBeenCalledWith('brainstem');
  });

  it('closes the list on Escape without flying', () => {
    type('frontal');
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(list.classList.contains('active')).toBe(false);
    expect(flyTo).not.toHaveBeenCalled();
  });
});
