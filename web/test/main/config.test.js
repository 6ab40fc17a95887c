import { describe, expect, it } from 'vitest';
import { CONFIG, createConfig, mergeConfig } from '../../src/main/config.js';
import { LOBES } from '../../src/scene/brain/lobes.js';

describe('configuration record', () => {
  it.each([
    ['version', (c) => c.version, '7.0.0'],
    ['versionName', (c) => c.versionName, 'Veltrix v7.0-beta'],
    ['neurons.totalCount', (c) => c.neurons.totalCount, 15000],
    ['brain.meshResolution', (c) => c.brain.meshResolution, 200],
    ['camera.position', (c) => c.camera.position, { x: 5, y: 3, z: 5 }],
    ['camera.maxDistance', (c) => c.camera.maxDistance, 20],
    ['neurotransmitters count', (c) => c.neurotransmitters.length, 7],
    ['region ids in tour order', (c) => c.regions.map((r) => r.id), ['frontal', 'motor', 'parietal', 'temporal', 'occipital', 'cerebellum', 'brainstem']],
    ['motor–cerebellum weight', (c) => c.connectivityMatrix[1][5], 0.9],
    ['cerebellum centre', (c) => c.regionCenters.cerebellum, [0, -0.55, -0.6]],
    ['outline colour', (c) => c.outline.color, 0x3a5a85],
    ['animation.rotationSpeed', (c) => c.animation.rotationSpeed, 0.0008],
    ['flyTo', (c) => c.flyTo, { duration: 1.2, distance: 3.5 }],
    ['tour.dwellTime', (c) => c.tour.dwellTime, 3000],
    ['starfield.count', (c) => c.starfield.count, 1500],
    ['bloom.threshold', (c) => c.bloom.threshold, 0.95],
    ['performance.currentTier', (c) => c.performance.currentTier, 'full'],
    ['loading.minDisplay', (c) => c.loading.minDisplay, 800],
    ['signal.demoInterval', (c) => c.signal.demoInterval, 3000],
    ['atlas.current', (c) => c.atlas.current, 'desikan-killiany'],
    ['engine.lodDistances', (c) => c.engine.lodDistances, [4, 8, 15]],
    ['heartbeat is off and does not auto-interact', (c) => [c.heartbeat.enabled, c.heartbeat.autoInteract], [false, false]],
    ['circadian fatigue per interaction', (c) => c.circadian.fatigue.interactionIncrease, 0.02],
    ['dream default cycles', (c) => c.dream.sleepCycle.defaultCycles, 2],
    ['knowledge-graph decay interval', (c) => c.knowledgeGraph.decayInterval, 21600000],
    ['pathology modes: 34, autism right after adhd', (c) => [c.pathology.modes.length, c.pathology.modes[c.pathology.modes.indexOf('adhd') + 1]], [34, 'autism']],
    ['deepseek model', (c) => c.deepseek.model, 'deepseek-v4-flash'],
    ['vasculature switch', (c) => c.vasculature.enabled, true],
  ])('%s has its default', (_name, read, expected) => {
    expect(read(createConfig())).toEqual(expected);
  });

  it.each([
    'multiScale', 'volumeRendering', 'webxr', 'pathology', 'microscopic', 'sonification', 'development', 'mobile',
    'collaboration', 'webgpu', 'vasculature', 'heartbeat', 'circadian', 'dream', 'knowledgeGraph',
    'survivalInstinct', 'growth', 'morningReport', 'emotion',
  ])('the feature switch %s has an enabled flag', (section) => {
    expect(typeof createConfig()[section].enabled).toBe('boolean');
  });

  it('records are independent of each other and of the lobe table', () => {
    const a = createConfig();
    const b = createConfig();
    a.camera.fov = 10;
    a.regions[0].name = '改名';
    a.performance.qualityTiers[0].starCount = 1;
    expect(b.camera.fov).toBe(45);
    expect(b.regions[0].name).toBe('额叶');
    expect(LOBES[0].name).toBe('额叶');
    expect(b.performance.qualityTiers[0].starCount).toBe(1500);
  });

  it('the page record is one shared object', () => {
    expect(CONFIG).toBe(CONFIG);
    expect(CONFIG.regions).toHaveLength(7);
  });
});

describe('merging into the record', () => {
  it('merging {camera: {fov: 60}} changes only the field of view', () => {
    const c = createConfig();
    const before = structuredClone(c);
    mergeConfig(c, { camera: { fov: 60 } });
    expect(c.camera).toEqual({ ...before.camera, fov: 60 });
    expect({ ...c, camera: null }).toEqual({ ...before, camera: null });
  });

  it.each([
    ['a list replaces the whole list', { regions: [{ id: 'x' }] }, (c) => c.regions, [{ id: 'x' }]],
    ['a nested object is replaced, not merged (one level deep)', { camera: { position: { x: 1 } } }, (c) => c.camera.position, { x: 1 }],
    ['a new section is added', { extra: { on: true } }, (c) => c.extra, { on: true }],
    ['a value replaces an object section', { bloom: 0 }, (c) => c.bloom, 0],
    ['an object replaces a plain value', { version: { major: 7 } }, (c) => c.version, { major: 7 }],
    ['an array given for an object section replaces it', { flyTo: [1, 2] }, (c) => c.flyTo, [1, 2]],
  ])('%s', (_name, patch, read, expected) => {
    const c = createConfig();
    mergeConfig(c, patch);
    expect(read(c)).toEqual(expected);
  });

  it.each([[undefined], [null], [{}], [[1, 2]], ['text']])('merging %j changes nothing', (patch) => {
    const c = createConfig();
    const before = structuredClone(c);
    expect(mergeConfig(c, patch)).toBe(c);
    expect(c).toEqual(before);
  });

  it('merging copies references: the given section fields become the record fields', () => {
    const c = createConfig();
    const list = [1];
    mergeConfig(c, { engine: { lodDistances: list } });
    expect(c.engine.lodDistances).toBe(list);
    expect(c.engine.useCustomShaders).toBe(true);
  });
});
