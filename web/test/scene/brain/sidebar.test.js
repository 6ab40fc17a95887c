import { describe, it, expect, beforeEach, vi } from 'vitest';
import { openRegionSidebar, closeRegionSidebar, setTractHighlighter } from '../../../src/scene/brain/sidebar.js';
import { showRegionLabel, hideRegionLabel } from '../../../src/scene/brain/region-label.js';
import { lookupRegion, getAtlasConnections } from '../../../src/scene/brain/regions.js';

const rows = () => Object.fromEntries([...document.querySelectorAll('#info-sidebar .region-row')]
  .map((r) => [r.querySelector('.label').textContent, r.querySelector('.value').textContent]));
const sections = () => [...document.querySelectorAll('#info-sidebar .region-section h4')].map((h) => h.textContent);

describe('region sidebar', () => {
  beforeEach(() => {
    document.body.innerHTML = '<aside id="info-sidebar"><button class="drawer-close">×</button></aside>'
      + '<div id="ai-panel" class="active"></div><div id="eeg-panel"></div>';
    setTractHighlighter(null);
  });

  it('shows a lobe with its own rows and its own connection texts', () => {
    openRegionSidebar(lookupRegion('brainstem'));
    const r = rows();
    expect(r['Brodmann 分区']).toBe('—（非Brodmann分类区域）');
    expect(r['脑区体积']).toBe('~30 cm³');
    expect(r['亚区']).toBe('延髓、脑桥、中脑');
    expect(r['半球']).toBeUndefined();
    const tags = [...document.querySelectorAll('#info-sidebar .region-section')].find((s) => s.querySelector('h4').textContent === '神经连接');
    expect(tags.textContent).toContain(lookupRegion('brainstem').connections[0]);
    expect(document.querySelector('#info-sidebar .region-sidebar-title').textContent).toContain('Brainstem');
  });

  it('shows an atlas region with hemisphere, lobe, volume in cm³ and computed connections', () => {
    openRegionSidebar('L_rostralmiddlefrontal');
    const r = rows();
    expect(r['半球']).toBe('左半球');
    expect(r['脑叶']).toBe('额叶');
    expect(r['脑区体积']).toMatch(/ cm³$/);
    expect(sections()).toEqual(expect.arrayContaining(['功能', '脑区连接强度', '神经连接']));
    const strongest = getAtlasConnections('L_rostralmiddlefrontal', 0.3)[0];
    const tag = document.querySelector('#info-sidebar .region-section:last-child .region-tag');
    expect(tag.textContent).toBe(`${strongest.region.name} (${Math.round(strongest.weight * 100)}%)`);
    expect(Number(tag.style.opacity)).toBeCloseTo(0.5 + strongest.weight * 0.5, 2);
  });

  it('colours each of at most eight connection bars red above 0.7, amber above 0.5, else blue', () => {
    openRegionSidebar('L_rostralmiddlefrontal');
    const bars = [...document.querySelectorAll('.region-bar')];
    const links = getAtlasConnections('L_rostralmiddlefrontal', 0.15).slice(0, 8);
    expect(bars).toHaveLength(links.length);
    expect(links.some((l) => l.weight > 0.7)).toBe(true);
    links.forEach((l, i) => {
      const want = l.weight > 0.7 ? '#e74c3c' : l.weight > 0.5 ? '#f39c12' : '#3498db';
      expect(bars[i].querySelector('.fill').getAttribute('style')).toContain(want);
    });
  });

  it('names the midline for the thalamus and says when there are no functions', () => {
    openRegionSidebar({ id: 'x-test', name: 'X', hemi: 'M' });
    expect(rows()['半球']).toBe('中线');
    expect(document.querySelector('#info-sidebar .empty').textContent).toBe('暂无数据');
  });

  it('shows record text as text, never as markup', () => {
    openRegionSidebar({ id: 'x', name: '<img src=x onerror=alert(1)>', func: '<b>bold</b>' });
    expect(document.querySelector('#info-sidebar img')).toBeNull();
    expect(document.querySelector('#info-sidebar b')).toBeNull();
    expect(document.querySelector('#info-sidebar .name').textContent).toBe('<img src=x onerror=alert(1)>');
  });

  it('opens as the only panel and closes from its close button', () => {
    openRegionSidebar('frontal');
    expect(document.getElementById('info-sidebar').classList.contains('active')).toBe(true);
    expect(document.getElementById('ai-panel').classList.contains('active')).toBe(false);
    document.querySelector('#info-sidebar .drawer-close').click();
    expect(document.getElementById('info-sidebar').classList.contains('active')).toBe(false);
  });

  it('lights the fibre tracts of an atlas region, not of a lobe', () => {
    const highlight = vi.fn();
    setTractHighlighter(highlight);
    openRegionSidebar('frontal');
    openRegionSidebar('R_insula');
    expect(highlight.mock.calls).toEqual([['R_insula']]);
  });

  it('refuses an unknown region', () => {
    expect(openRegionSidebar('nowhere')).toBe(false);
    closeRegionSidebar();
  });
});

describe('region label', () => {
  it('shows name, description and colour at the given page position, and hides again', () => {
    document.body.innerHTML = '';
    showRegionLabel('小脑', '运动协调', '#e91e63', 120, 80);
    const el = document.getElementById('region-label');
    expect(el.classList.contains('visible')).toBe(true);
    expect(el.querySelector('.name').textContent).toBe('小脑');
    expect(el.querySelector('.desc').textContent).toBe('运动协调');
    expect(el.querySelector('.color-dot').style.background).toMatch(/e91e63|233, 30, 99/);
    expect([el.style.left, el.style.top]).toEqual(['120px', '80px']);
    hideRegionLabel();
    expect(el.classList.contains('visible')).toBe(false);
  });
});
