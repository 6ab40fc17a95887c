import { describe, it, expect, vi, afterEach } from 'vitest';
import {
  lookupRegion, getAtlasConnections, getStrongPairs, setAtlas, getCurrentAtlas, ATLASES, regionOfPoint, getRegionCenter,
} from '../../../src/scene/brain/regions.js';
import { createRegionCatalogue } from '../../../src/scene/brain/region-catalogue.js';
import { ATLAS_REGIONS, ATLAS_CONNECTIONS } from '../../../src/scene/brain/atlas-data.js';
import { createConfig } from '../../../src/main/config.js';

const config = createConfig();

describe('region lookup', () => {
  it.each([
    ['frontal', 'Frontal Lobe'],
    ['brainstem', 'Brainstem'],
    ['L_bankssts', 'L Banks of Superior Temporal Sulcus'],
    ['thalamus', 'Thalamus'],
  ])('resolves %s to its record', (id, english) => {
    const r = lookupRegion(id);
    expect(r.id).toBe(id);
    expect(r.englishName || r.english).toBe(english);
  });

  it.each([['nowhere'], [''], [null], [undefined]])('answers null for the unknown id %s', (id) => {
    expect(lookupRegion(id)).toBeNull();
  });

  it('prefers the lobe record when an atlas record shares its id', () => {
    const catalogue = createRegionCatalogue({
      lobes: [{ id: 'frontal', name: 'lobe' }],
      atlasRegions: [{ id: 'frontal', name: 'atlas', lobe: 'frontal', center: [0, 0, 0] }, { id: 'x', name: 'only atlas' }],
    });
    expect(catalogue.lookup('frontal').name).toBe('lobe');
    expect(catalogue.lookup('x').name).toBe('only atlas');
  });
});

describe('atlas connections', () => {
  // The pairs as authored, each unordered pair once with its weight.
  const given = new Map();
  const ids = new Set(ATLAS_REGIONS.map((r) => r.id));
  for (const { f, t, w } of ATLAS_CONNECTIONS) {
    if (ids.has(f) && ids.has(t) && f !== t) given.set([f, t].sort().join('|'), w);
  }

  it.each([0.3, 0.5, 0.7, 0.9])('counts as strong, at %s, exactly the given pairs at or above it', (min) => {
    const expected = [...given.values()].filter((w) => w >= min).length;
    expect(getStrongPairs(min)).toHaveLength(expected);
    expect(expected).toBeGreaterThan(0);
  });

  it('lists a region\'s neighbours strongest first with the given weights', () => {
    const list = getAtlasConnections('L_rostralmiddlefrontal', 0.1);
    expect(list[0]).toMatchObject({ regionId: 'L_caudalmiddlefrontal' });
    expect(list[0].weight).toBeCloseTo(0.92, 5);
    for (let i = 1; i < list.length; i++) expect(list[i - 1].weight).toBeGreaterThanOrEqual(list[i].weight);
    for (const c of list) {
      expect(c.weight).toBeCloseTo(given.get(['L_rostralmiddlefrontal', c.regionId].sort().join('|')), 5);
      expect(c.region.id).toBe(c.regionId);
    }
  });

  it('is symmetric: b is a neighbour of a exactly when a is one of b', () => {
    for (const { regionId, weight } of getAtlasConnections('R_precentral', 0)) {
      const back = getAtlasConnections(regionId, 0).find((c) => c.regionId === 'R_precentral');
      expect(back.weight).toBe(weight);
    }
  });

  it('gives an empty list for an unknown region and for a lobe id', () => {
    expect(getAtlasConnections('nowhere')).toEqual([]);
    expect(getAtlasConnections('frontal')).toEqual([]);
  });

  it('skips pairs naming an unknown id and pairs whose ends lack a centre', () => {
    const catalogue = createRegionCatalogue({
      atlasRegions: [{ id: 'a', center: [0, 0, 0] }, { id: 'b', center: [1, 0, 0] }, { id: 'c' }],
      atlasConnections: [{ f: 'a', t: 'b', w: 0.8 }, { f: 'a', t: 'ghost', w: 0.9 }, { f: 'c', t: 'a', w: 0.7 }],
    });
    expect(catalogue.connectionsOf('a', 0.1).map((c) => c.regionId)).toEqual(['b', 'c']);
    expect(catalogue.strongPairs(0.5)).toEqual([{ from: 'a', to: 'b', weight: expect.closeTo(0.8, 5) }]);
  });
});

describe('atlas choice', () => {
  afterEach(() => setAtlas('desikan-killiany'));

  it.each([
    ['desikan-killiany', 'Desikan-Killiany', 43],
    ['brodmann', 'Brodmann Areas', 52],
    ['7-region', '7脑区简化', 7],
  ])('switches to %s and announces it', (id, name, regionCount) => {
    const seen = vi.fn();
    window.addEventListener('brain:atlasChanged', (e) => seen(e.detail), { once: true });
    expect(setAtlas(id)).toBe(true);
    expect(seen).toHaveBeenCalledWith(expect.objectContaining({ atlas: id, name, regionCount }));
    expect(getCurrentAtlas().id).toBe(id);
  });

  it('refuses an unknown atlas with a warning and no event', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const seen = vi.fn();
    window.addEventListener('brain:atlasChanged', seen);
    expect(setAtlas('toString')).toBe(false);
    expect(setAtlas('mni')).toBe(false);
    expect(warn).toHaveBeenCalledWith('[Atlas] 未知图谱: ', 'mni');
    expect(seen).not.toHaveBeenCalled();
    expect(getCurrentAtlas().id).toBe('desikan-killiany');
    window.removeEventListener('brain:atlasChanged', seen);
  });

  it('carries the region list only for the default atlas', () => {
    expect(ATLASES['desikan-killiany'].regions).toHaveLength(77);
    expect(ATLASES.brodmann.regions).toBeUndefined();
  });
});

describe('region of a point', () => {
  it.each([
    ['the cerebellum centre', [0, -0.55, -0.6], 'cerebellum'],
    ['the brainstem centre', [0, -0.35, -0.2], 'brainstem'],
    ['the lower brainstem', [0, -0.7, -0.2], 'brainstem'],
    ['the left bank of the temporal sulcus', [-0.55, -0.05, 0.15], 'L_bankssts'],
    ['the right precentral centre', ATLAS_REGIONS.find((r) => r.id === 'R_precentral').center, 'R_precentral'],
  ])('names %s', (_, [x, y, z], id) => {
    expect(regionOfPoint(x, y, z, config)).toBe(id);
  });

  it('never names a deep structure, only cortical regions, outside cerebellum and brainstem', () => {
    const thalamus = ATLAS_REGIONS.find((r) => r.id === 'thalamus').center;
    expect(lookupRegion(regionOfPoint(...thalamus, config)).lobe).not.toBe('subcortical');
  });

  it('falls back to the rostral middle frontal region when the atlas is empty', () => {
    expect(createRegionCatalogue({}).regionOfPoint(0.3, 0.3, 0.3, config)).toBe('L_rostralmiddlefrontal');
  });
});

describe('region centres', () => {
  it.each([
    ['cerebellum', [0, -0.55, -0.6]],
    ['L_bankssts', [-0.55, -0.05, 0.15]],
    ['nowhere', null],
  ])('gives %s the centre to fly to', (id, center) => {
    expect(getRegionCenter(id)).toEqual(center);
  });
});

describe('atlas panel', () => {
  it('fills an empty panel, switches the atlas on a click and shows its short name and count', async () => {
    const { installAtlasPanel } = await import('../../../src/scene/brain/atlas-panel.js');
    document.body.innerHTML = '<aside id="atlas-panel" class="active"></aside><div id="panel-overlay"></div>';
    installAtlasPanel();
    const seen = vi.fn();
    window.addEventListener('brain:atlasChanged', (e) => seen(e.detail.atlas), { once: true });
    const option = document.querySelector('.atlas-opt-btn[data-atlas="brodmann"]');
    option.click();
    expect(seen).toHaveBeenCalledWith('brodmann');
    expect(option.classList.contains('active')).toBe(true);
    expect(option.style.background).toMatch(/200,\s*147,\s*63,\s*0\.12/);
    expect(document.querySelector('.atlas-opt-btn[data-atlas="desikan-killiany"]').classList.contains('active')).toBe(false);
    expect(document.getElementById('atlas-current-name').textContent).toBe('BA');
    expect(document.getElementById('atlas-region-count').textContent).toBe('52');
    document.getElementById('atlas-close-btn').click();
    expect(document.getElementById('atlas-panel').classList.contains('active')).toBe(false);
    setAtlas('desikan-killiany');
  });
});
