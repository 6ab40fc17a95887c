import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as THREE from 'three';
import {
  DISEASE_CATEGORIES, choosePathology, followAnalysis, getCurrentPathology, getDiseaseDetail, getDiseasesByCategory,
  getPathologyModels, initPathology, isChosenByUser, refreshPathologyPanel, setPathology, updatePathology,
} from '../../src/clinic/pathology/index.js';
import { getOverlayGroup, resetPathology } from '../../src/clinic/pathology/pathology.js';
import { setEffectSinks } from '../../src/clinic/pathology/effects.js';
import { buildPathologyPanel, resetPathologyPanel } from '../../src/clinic/pathology/panel.js';

const lesions = (kind) => getOverlayGroup().children.filter((c) => c.userData.lesion === kind);
const regionsOf = (kind) => lesions(kind).map((c) => c.userData.regionId).sort();

let sinks;
beforeEach(() => {
  resetPathology();
  resetPathologyPanel();
  sinks = { setBleeding: vi.fn(), setEEGPathology: vi.fn() };
  setEffectSinks(sinks);
  initPathology(new THREE.Scene(), null);
});
afterEach(() => resetPathology());

describe('the catalogue', () => {
  it('lists the ten categories in display order', () => {
    expect(DISEASE_CATEGORIES.map((c) => c.id)).toEqual([
      'neurodegenerative', 'cerebrovascular', 'epilepsy', 'psychiatric', 'tumor', 'infectious', 'developmental',
      'traumatic', 'demyelinating', 'other',
    ]);
  });

  it('has one model per disorder plus normal, normal without category or symptoms', () => {
    const models = getPathologyModels();
    expect(models).toHaveLength(34);
    expect(models[0]).toEqual({ id: 'normal', name: '正常大脑', icon: '✅', desc: '健康成人脑，无异常', category: '', symptoms: [] });
    expect(models.filter((m) => m.id !== 'normal').every((m) => m.symptoms.length === 4 && m.category)).toBe(true);
  });

  it.each([
    ['other', ['migraine', 'narcolepsy']],
    ['tumor', ['glioblastoma', 'meningioma']],
    ['epilepsy', ['epilepsy', 'generalized_epilepsy', 'status_epilepticus']],
    ['', []],
    ['no-such-category', []],
  ])('lists the disorders of category "%s" in catalogue order', (category, ids) => {
    expect(getDiseasesByCategory(category).map((d) => d.id)).toEqual(ids);
  });

  it.each([
    ['alzheimer', { name: '阿尔茨海默病', categoryName: '神经退行性疾病', categoryIcon: '🧠' }],
    ['narcolepsy', { name: '发作性睡病', categoryName: '其他病症', categoryIcon: '📋' }],
    ['normal', { name: '正常大脑', categoryName: '', categoryIcon: '' }],
  ])('gives the detail of %s with its category', (id, expected) => {
    expect(getDiseaseDetail(id)).toMatchObject({ id, ...expected });
  });

  it('gives no detail for an unknown id', () => {
    expect(getDiseaseDetail('flu')).toBeUndefined();
    expect(getDiseaseDetail(undefined)).toBeUndefined();
  });
});

describe('setPathology and the lesion overlay', () => {
  it('draws four spheres and rings only above severity 0.5 for alzheimer', () => {
    expect(setPathology('alzheimer')).toBe(true);
    expect(regionsOf('sphere')).toEqual(['frontal', 'occipital', 'parietal', 'temporal']);
    expect(regionsOf('ring')).toEqual(['frontal', 'temporal']);
    const occipital = lesions('sphere').find((c) => c.userData.regionId === 'occipital');
    expect(occipital.geometry.parameters.radius).toBeCloseTo(0.36);
    expect(occipital.material.opacity).toBeCloseTo(0.2);
  });

  it.each([
    ['huntington', ['frontal', 'motor'], 'striatum'],
    ['narcolepsy', ['brainstem'], 'hypothalamus'],
  ])('draws %s on lobes only but still lists its other regions', (id, drawn, listedOnly) => {
    setPathology(id);
    expect(regionsOf('sphere')).toEqual(drawn);
    expect(getCurrentPathology().regions.map((r) => r.regionId)).toContain(listedOnly);
  });

  it('ignores an unknown id: neither the current disorder nor the overlay changes', () => {
    setPathology('stroke');
    const before = getOverlayGroup().children.length;
    expect(setPathology('flu')).toBe(false);
    expect(getCurrentPathology().id).toBe('stroke');
    expect(getOverlayGroup().children).toHaveLength(before);
  });

  it('clears the overlay for normal', () => {
    setPathology('stroke');
    setPathology('normal');
    expect(getOverlayGroup().children).toHaveLength(0);
    expect(getCurrentPathology()).toMatchObject({ id: 'normal', regions: [] });
  });

  it('pulses every lesion with its severity and fades the rings', () => {
    setPathology('alzheimer');
    updatePathology(1);
    const temporal = lesions('sphere').find((c) => c.userData.regionId === 'temporal');
    expect(temporal.scale.x).toBeCloseTo(1 + 0.1 * Math.sin(2 + 4.5));
    expect(lesions('ring')[0].material.opacity).toBeCloseTo(0.15 + 0.15 * Math.sin(3));
  });
});

describe('effects of a change', () => {
  it('switches the bleeding on for a haemorrhagic stroke and off again with the EEG profile back to normal', () => {
    choosePathology('hemorrhagic_stroke');
    expect(sinks.setBleeding).toHaveBeenLastCalledWith(true);
    expect(sinks.setEEGPathology).toHaveBeenLastCalledWith('hemorrhagic_stroke');
    choosePathology('normal');
    expect(sinks.setBleeding).toHaveBeenLastCalledWith(false);
    expect(sinks.setEEGPathology).toHaveBeenLastCalledWith('normal');
  });
});

describe('the analysis and the user choice', () => {
  const match = { diseaseId: 'epilepsy', diseaseName: '颞叶癫痫', confidence: 0.6 };

  it('lets the analysis lead while the user chose nothing, through the same path with its effects', () => {
    expect(followAnalysis(match)).toBe('switched');
    expect(getCurrentPathology().id).toBe('epilepsy');
    expect(sinks.setEEGPathology).toHaveBeenLastCalledWith('epilepsy');
    expect(isChosenByUser()).toBe(false);
  });

  it('only suggests while a disorder the user chose is shown', () => {
    const panel = document.createElement('aside');
    document.body.append(panel);
    buildPathologyPanel(panel);
    choosePathology('parkinson');
    expect(followAnalysis(match)).toBe('suggested');
    expect(getCurrentPathology().id).toBe('parkinson');
    expect(panel.querySelector('#pathology-suggestion').textContent).toContain('颞叶癫痫 (60%)');
    panel.remove();
  });

  it('takes the lead back once the user returns to normal', () => {
    choosePathology('parkinson');
    choosePathology('normal');
    expect(followAnalysis(match)).toBe('switched');
  });

  it.each([null, { diseaseId: 'anxiety', diseaseName: '广泛性焦虑障碍', confidence: 0.7 }])(
    'ignores a lead without a catalogue entry (%#)',
    (lead) => {
      expect(followAnalysis(lead)).toBe('ignored');
      expect(getCurrentPathology().id).toBe('normal');
    },
  );
});

describe('the pathology panel', () => {
  it('shows the current disorder with one plain-text tag per symptom and highlights it in the list', () => {
    const panel = document.createElement('aside');
    document.body.append(panel);
    buildPathologyPanel(panel);
    setPathology('migraine');
    refreshPathologyPanel();
    expect(panel.querySelector('#pathology-name').textContent).toBe('🌩️ 偏头痛');
    expect([...panel.querySelectorAll('.symptom-tag')].map((t) => t.textContent)).toEqual(['搏动性头痛', '恶心呕吐', '畏光畏声', '视觉先兆']);
    const items = [...panel.querySelectorAll('#pathology-disease-list [data-disease]')];
    expect(items[0].textContent).toBe('✅ 正常');
    expect(items).toHaveLength(34);
    expect(panel.querySelector('.pathology-item.current').dataset.disease).toBe('migraine');
    panel.remove();
  });
});
