import { describe, expect, it } from 'vitest';
import {
  ATLAS_CONNECTIONS,
  ATLAS_LOBE_COLORS,
  ATLAS_REGIONS,
  NEUROTRANSMITTERS,
} from '../../../src/scene/brain/atlas-data.js';
import { LOBES } from '../../../src/scene/brain/lobes.js';

const CORTICAL_KEYS = [
  'bankssts', 'caudalanteriorcingulate', 'caudalmiddlefrontal', 'cuneus', 'entorhinal', 'fusiform',
  'inferiorparietal', 'inferiortemporal', 'isthmuscingulate', 'lateraloccipital', 'lateralorbitofrontal', 'lingual',
  'medialorbitofrontal', 'middletemporal', 'parahippocampal', 'paracentral', 'parsopercularis', 'parsorbitalis',
  'parstriangularis', 'pericalcarine', 'postcentral', 'posteriorcingulate', 'precentral', 'precuneus',
  'rostralanteriorcingulate', 'rostralmiddlefrontal', 'superiorfrontal', 'superiorparietal', 'superiortemporal',
  'supramarginal', 'frontalpole', 'temporalpole', 'transversetemporal', 'insula',
];
const DEEP_IDS = [
  'L_hippocampus', 'R_hippocampus', 'L_amygdala', 'R_amygdala', 'L_caudate', 'R_caudate', 'L_putamen', 'R_putamen',
  'thalamus',
];

// Scene geometry the centres must fit: cortex and cerebellum ellipsoids, brainstem cone.
const CORTEX = { axes: [1, 1.2, 0.85] };
const CEREBELLUM = { axes: [0.5, 0.4, 0.3], center: [0, -0.55, -0.6] };
const BRAINSTEM = { radius: 0.12, height: 0.45, center: [0, -0.35, -0.2] };

const byId = new Map(ATLAS_REGIONS.map((r) => [r.id, r]));
const region = (id) => byId.get(id);
const cortical = ATLAS_REGIONS.filter((r) => r.lobe !== 'subcortical');
const ellipsoidRadius = ([x, y, z], axes, c = [0, 0, 0]) =>
  Math.hypot((x - c[0]) / axes[0], (y - c[1]) / axes[1], (z - c[2]) / axes[2]);
const inBrainstem = ([x, y, z]) => {
  const dy = Math.abs(y - BRAINSTEM.center[1]);
  const rad = BRAINSTEM.radius * (1 - (0.3 * dy) / BRAINSTEM.height);
  return dy < BRAINSTEM.height && Math.hypot(x - BRAINSTEM.center[0], z - BRAINSTEM.center[2]) < rad;
};
const weightOf = (a, b) =>
  ATLAS_CONNECTIONS.find((c) => (c.f === a && c.t === b) || (c.f === b && c.t === a))?.w;

describe('atlas region records', () => {
  it('lists 77 unique ids: 34 left cortical regions, the same 34 right, then the deep structures and the thalamus', () => {
    const expected = [...CORTICAL_KEYS.map((k) => `L_${k}`), ...CORTICAL_KEYS.map((k) => `R_${k}`), ...DEEP_IDS];
    expect(ATLAS_REGIONS.map((r) => r.id)).toEqual(expected);
    expect(new Set(ATLAS_REGIONS.map((r) => r.id)).size).toBe(77);
  });

  it('keeps the reference record of the left superior temporal sulcus banks and the midline thalamus', () => {
    expect(region('L_bankssts')).toMatchObject({
      name: '左侧颞上沟岸', english: 'L Banks of Superior Temporal Sulcus', lobe: 'temporal', hemi: 'L',
      color: '#4a90d9', center: [-0.55, -0.05, 0.15], brodmann: [22, 37], volume: 3.2, func: '多模态感觉整合、生物运动感知',
    });
    expect(region('thalamus')).toMatchObject({ hemi: 'M', lobe: 'subcortical', center: [0, 0, 0], volume: 7 });
  });

  it('gives every record well-typed fields', () => {
    const lobes = new Set(Object.keys(ATLAS_LOBE_COLORS));
    const faults = [];
    for (const r of ATLAS_REGIONS) {
      const hemi = r.id === 'thalamus' ? 'M' : r.id[0];
      const checks = {
        name: /^[\u4e00-\u9fff]/.test(r.name),
        english: /^[A-Z]/.test(r.english),
        lobe: lobes.has(r.lobe),
        hemi: r.hemi === hemi,
        color: /^#[0-9a-f]{6}$/.test(r.color),
        center: r.center.length === 3 && r.center.every(Number.isFinite),
        brodmann: Array.isArray(r.brodmann) && r.brodmann.every((a) => Number.isInteger(a) && a >= 1 && a <= 52),
        volume: typeof r.volume === 'number' && r.volume > 0 && r.volume < 25,
        func: typeof r.func === 'string' && r.func.length >= 4,
        desc: typeof r.desc === 'string' && r.desc.length >= 20 && r.desc.endsWith('。'),
      };
      for (const [field, ok] of Object.entries(checks)) if (!ok) faults.push(`${r.id}.${field}`);
    }
    expect(faults).toEqual([]);
  });

  it('gives every anatomical region its own colour, shared by its left and right copies', () => {
    const colourOf = new Map();
    for (const r of ATLAS_REGIONS) {
      const key = r.id.replace(/^[LR]_/, '');
      expect(colourOf.get(key) ?? r.color, r.id).toBe(r.color);
      colourOf.set(key, r.color);
    }
    expect(new Set(colourOf.values()).size).toBe(colourOf.size);
  });

  it('mirrors every right-hemisphere record from its left partner', () => {
    for (const right of ATLAS_REGIONS.filter((r) => r.hemi === 'R')) {
      const left = region(right.id.replace(/^R_/, 'L_'));
      expect(right.name).toBe(left.name.replace(/^左侧/, '右侧'));
      expect(right.english).toBe(left.english.replace(/^L /, 'R '));
      expect(right.center).toEqual([-left.center[0], left.center[1], left.center[2]]);
      const same = ({ lobe, color, brodmann, volume, func, desc }) => ({ lobe, color, brodmann, volume, func, desc });
      expect(same(right), right.id).toEqual(same(left));
    }
  });

  it.each([
    ['caudalanteriorcingulate', 'frontal'], ['rostralanteriorcingulate', 'frontal'], ['paracentral', 'frontal'],
    ['posteriorcingulate', 'parietal'], ['isthmuscingulate', 'parietal'], ['bankssts', 'temporal'],
    ['parahippocampal', 'temporal'], ['pericalcarine', 'occipital'], ['insula', 'insula'],
  ])('places %s in the %s lobe grouping', (key, lobe) => {
    expect([region(`L_${key}`).lobe, region(`R_${key}`).lobe]).toEqual([lobe, lobe]);
  });

  it('splits each hemisphere into 13 frontal, 7 parietal, 9 temporal, 4 occipital regions and the insula', () => {
    const counts = {};
    for (const r of ATLAS_REGIONS.filter((x) => x.hemi === 'L' && x.lobe !== 'subcortical')) {
      counts[r.lobe] = (counts[r.lobe] ?? 0) + 1;
    }
    expect(counts).toEqual({ frontal: 13, parietal: 7, temporal: 9, occipital: 4, insula: 1 });
  });
});

describe('atlas centres in the scene geometry', () => {
  it('puts every cortical centre inside the cortex, in its own hemisphere, clear of the cerebellum and brainstem', () => {
    const faults = [];
    for (const r of cortical) {
      const rad = ellipsoidRadius(r.center, CORTEX.axes);
      if (!(rad > 0.45 && rad < 1)) faults.push(`${r.id} cortex radius ${rad.toFixed(2)}`);
      if (ellipsoidRadius(r.center, CEREBELLUM.axes, CEREBELLUM.center) <= 1) faults.push(`${r.id} in cerebellum`);
      if (inBrainstem(r.center)) faults.push(`${r.id} in brainstem`);
      if (Math.sign(r.center[0]) !== (r.hemi === 'L' ? -1 : 1)) faults.push(`${r.id} wrong side`);
    }
    expect(faults).toEqual([]);
  });

  it('keeps the deep structures deep inside the cortex and out of the cerebellum and brainstem', () => {
    for (const id of DEEP_IDS) {
      const c = region(id).center;
      expect(ellipsoidRadius(c, CORTEX.axes), id).toBeLessThan(0.5);
      expect(ellipsoidRadius(c, CEREBELLUM.axes, CEREBELLUM.center), id).toBeGreaterThan(1);
      expect(inBrainstem(c), id).toBe(false);
    }
  });

  const medial = ['caudalanteriorcingulate', 'rostralanteriorcingulate', 'posteriorcingulate', 'isthmuscingulate',
    'cuneus', 'precuneus', 'lingual', 'paracentral', 'medialorbitofrontal', 'pericalcarine'];
  const lateral = ['superiortemporal', 'middletemporal', 'inferiortemporal', 'supramarginal', 'parsopercularis',
    'parstriangularis', 'rostralmiddlefrontal', 'caudalmiddlefrontal', 'inferiorparietal'];
  it.each([
    ...medial.map((k) => [k, 'near the midline', (x) => x >= 0.1 && x <= 0.25]),
    ...lateral.map((k) => [k, 'on the lateral convexity', (x) => x >= 0.5]),
    ['insula', 'deep under the lateral sulcus', (x) => x > 0.35 && x < 0.5],
  ])('places %s %s', (key, _where, fits) => {
    expect(Math.abs(region(`L_${key}`).center[0])).toSatisfy(fits);
  });

  const c = (key) => region(`L_${key}`).center;
  const [X, Y, Z] = [0, 1, 2];
  const corticalLeft = cortical.filter((r) => r.hemi === 'L');
  const meanOf = (lobe, axis) => {
    const rs = corticalLeft.filter((r) => r.lobe === lobe);
    return rs.reduce((s, r) => s + r.center[axis], 0) / rs.length;
  };
  it.each([
    ['the frontal pole is the most anterior cortical region',
      () => corticalLeft.every((r) => r.center[Z] <= c('frontalpole')[Z])],
    ['the pericalcarine cortex is the most posterior cortical region',
      () => corticalLeft.every((r) => r.center[Z] >= c('pericalcarine')[Z])],
    ['the precentral gyrus lies in front of the central groove and the postcentral gyrus behind it',
      () => c('precentral')[Z] > 0.05 && c('postcentral')[Z] < 0.05],
    ['the temporal pole lies in front of and below the superior temporal gyrus',
      () => c('temporalpole')[Z] > c('superiortemporal')[Z] && c('temporalpole')[Y] < c('superiortemporal')[Y]],
    ['the temporal gyri stack from superior to inferior',
      () => c('superiortemporal')[Y] > c('middletemporal')[Y] && c('middletemporal')[Y] > c('inferiortemporal')[Y]],
    ['the cuneus lies above the calcarine cortex and the lingual gyrus below it',
      () => c('cuneus')[Y] > c('pericalcarine')[Y] && c('lingual')[Y] < c('pericalcarine')[Y]],
    ['the orbitofrontal regions lie below the middle frontal gyrus',
      () => Math.max(c('lateralorbitofrontal')[Y], c('medialorbitofrontal')[Y]) < c('rostralmiddlefrontal')[Y]],
    ['the amygdala lies in front of the hippocampus and the putamen lateral to the caudate',
      () => c('amygdala')[Z] > c('hippocampus')[Z] && Math.abs(c('putamen')[X]) > Math.abs(c('caudate')[X])],
    ['the lobes follow front to back: frontal, parietal, occipital',
      () => meanOf('frontal', Z) > meanOf('parietal', Z) && meanOf('parietal', Z) > meanOf('occipital', Z)],
    ['the temporal regions sit lower than the frontal and parietal ones',
      () => meanOf('temporal', Y) < Math.min(meanOf('frontal', Y), meanOf('parietal', Y))],
  ])('%s', (_name, holds) => {
    expect(holds()).toBe(true);
  });
});

describe('atlas connections', () => {
  it('holds 185 pairs between known regions, weights in (0, 1], without self-links or repeated pairs', () => {
    expect(ATLAS_CONNECTIONS).toHaveLength(185);
    const unknown = ATLAS_CONNECTIONS.flatMap((p) => [p.f, p.t]).filter((id) => !byId.has(id));
    expect(unknown).toEqual([]);
    const bad = ATLAS_CONNECTIONS.filter((p) => !(p.w > 0 && p.w <= 1) || p.f === p.t);
    expect(bad).toEqual([]);
    const keys = ATLAS_CONNECTIONS.map((p) => [p.f, p.t].sort().join('|'));
    expect(keys.filter((k, i) => keys.indexOf(k) !== i)).toEqual([]);
  });

  it('connects every atlas region to at least one other', () => {
    const linked = new Set(ATLAS_CONNECTIONS.flatMap((p) => [p.f, p.t]));
    expect(ATLAS_REGIONS.map((r) => r.id).filter((id) => !linked.has(id))).toEqual([]);
  });

  it.each([
    ['L_rostralmiddlefrontal', 'L_caudalmiddlefrontal', 0.92],
    ['R_rostralmiddlefrontal', 'R_caudalmiddlefrontal', 0.9],
    ['R_posteriorcingulate', 'R_caudalanteriorcingulate', 0.46],
    ['R_hippocampus', 'R_temporalpole', 0.33],
    ['R_hippocampus', 'R_entorhinal', 0.92],
    ['R_amygdala', 'R_insula', 0.55],
    ['R_putamen', 'R_precentral', 0.52],
    ['R_caudate', 'R_putamen', 0.82],
    ['R_amygdala', 'R_temporalpole', 0.68],
    ['R_caudate', 'R_rostralmiddlefrontal', 0.43],
    ['L_insula', 'L_precentral', 0.5],
    ['L_precentral', 'L_postcentral', 0.8],
    ['R_postcentral', 'R_precentral', 0.78],
    ['L_hippocampus', 'R_hippocampus', 0.4],
    ['thalamus', 'R_lateraloccipital', 0.28],
    ['L_putamen', 'thalamus', 0.72],
  ])('links %s and %s with weight %s', (a, b, w) => {
    expect(weightOf(a, b)).toBe(w);
  });

  // A 32-bit matrix stores 0.35 slightly below 0.35, so the three links of exactly 0.35 drop out with the
  // three lighter ones.
  it('keeps 179 pairs at 0.35 and 164 at 0.5 once stored as 32-bit weights', () => {
    const stored = ATLAS_CONNECTIONS.map((p) => Math.fround(p.w));
    expect(stored.filter((w) => w >= 0.35)).toHaveLength(179);
    expect(stored.filter((w) => w >= 0.5)).toHaveLength(164);
  });
});

describe('transmitters and lobe texts', () => {
  it('lists seven distinct transmitters, glutamate excitatory and GABA inhibitory', () => {
    expect(NEUROTRANSMITTERS).toHaveLength(7);
    expect(new Set(NEUROTRANSMITTERS.map((t) => t.name)).size).toBe(7);
    for (const t of NEUROTRANSMITTERS) expect([t.type.length > 0, t.role.length > 0]).toEqual([true, true]);
    const typeOf = Object.fromEntries(NEUROTRANSMITTERS.map((t) => [t.name, t.type]));
    expect([typeOf['谷氨酸'], typeOf.GABA]).toEqual(['兴奋性', '抑制性']);
  });

  it('fills every lobe text field, naming only known transmitters', () => {
    const known = new Set(NEUROTRANSMITTERS.map((t) => t.name));
    const faults = [];
    for (const lobe of LOBES) {
      for (const f of ['neuronRatio', 'neuronCount', 'layerStructure', 'evolutionaryAge']) {
        if (!(typeof lobe[f] === 'string' && lobe[f].length > 1)) faults.push(`${lobe.id}.${f}`);
      }
      for (const f of ['neurotransmitters', 'functions', 'disorders', 'connections']) {
        const list = lobe[f];
        if (!(Array.isArray(list) && list.length >= 3 && list.every((s) => typeof s === 'string' && s))) {
          faults.push(`${lobe.id}.${f}`);
        }
      }
      for (const n of lobe.neurotransmitters ?? []) if (!known.has(n)) faults.push(`${lobe.id} names ${n}`);
    }
    expect(faults).toEqual([]);
  });

  // The region search matches a query against each lobe's names, desc, functions and disorders.
  const keywordsOf = (l) => [l.name, l.englishName, l.id, l.desc, ...l.functions, ...l.disorders];
  const lobesFound = (query) => LOBES.filter((l) => keywordsOf(l).some((k) => k.toLowerCase().includes(query)));
  it.each(LOBES.flatMap((l) => l.disorders.map((d) => [d, l.id])))('a search for %s finds only the %s', (text, id) => {
    expect(lobesFound(text.toLowerCase()).map((l) => l.id)).toEqual([id]);
  });
});
