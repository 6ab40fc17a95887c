// Markup of the region information sidebar. Every value from a record goes through
// escaping (html``); only the page's own structure is trusted.

import { html, trusted } from '../../lib/escape.js';
import { lookupRegion, getAtlasConnections } from './regions.js';

const HEMISPHERES = { L: '左半球', R: '右半球', M: '中线' };
const ATLAS_LOBE_NAMES = { insula: '岛叶', subcortical: '皮层下结构' };

function present(value) {
  if (value === null || value === undefined || value === '') return false;
  return !Array.isArray(value) || value.length > 0;
}

function list(value) {
  if (Array.isArray(value)) return value;
  return present(value) ? [value] : [];
}

function tags(items) {
  return items.map((t) => html`<span class="region-tag">${t}</span>`).join('');
}

function section(title, body) {
  return html`<section class="region-section"><h4>${title}</h4>${trusted(body)}</section>`;
}

function row(label, value) {
  return html`<div class="region-row"><span class="label">${label}</span><span class="value">${value}</span></div>`;
}

function barColor(weight) {
  if (weight > 0.7) return '#e74c3c';
  if (weight > 0.5) return '#f39c12';
  return '#3498db';
}

function dataRows(region) {
  const rows = [];
  if ('brodmann' in region) {
    const areas = list(region.brodmann);
    rows.push(row('Brodmann 分区', areas.length ? areas.join(', ') : '—（非Brodmann分类区域）'));
  }
  if (present(region.neuronRatio)) rows.push(row('神经元占比', region.neuronRatio));
  if (present(region.neuronCount)) rows.push(row('估算神经元数', region.neuronCount));
  if (present(region.volume)) {
    rows.push(row('脑区体积', typeof region.volume === 'number' ? `${region.volume} cm³` : region.volume));
  }
  if (present(region.layerStructure)) rows.push(row('皮层结构', region.layerStructure));
  if (present(region.evolutionaryAge)) rows.push(row('进化年龄', region.evolutionaryAge));
  if (present(region.subregions)) rows.push(row('亚区', list(region.subregions).join('、')));
  if (present(region.hemi)) rows.push(row('半球', HEMISPHERES[region.hemi] || region.hemi));
  if (present(region.lobe)) {
    rows.push(row('脑叶', lookupRegion(region.lobe)?.name || ATLAS_LOBE_NAMES[region.lobe] || region.lobe));
  }
  return rows.join('');
}

function connectionBars(id) {
  const links = getAtlasConnections(id, 0.15).slice(0, 8);
  if (!links.length) return '';
  const bars = links.map(({ region, weight }) => {
    const pct = Math.round(weight * 100);
    return html`<div class="region-bar"><span class="name">${region.name}</span>`
      + html`<span class="track"><span class="fill" style="width:${pct}%;background:${barColor(weight)}"></span></span>`
      + html`<span class="weight">${weight.toFixed(2)}</span></div>`;
  });
  return section('脑区连接强度', bars.join(''));
}

function connectionTags(region) {
  if (present(region.connections)) return section('神经连接', tags(list(region.connections)));
  const links = getAtlasConnections(region.id, 0.3).slice(0, 8);
  if (!links.length) return '';
  const items = links.map(({ region: other, weight }) => {
    const opacity = (0.5 + weight * 0.5).toFixed(2);
    return html`<span class="region-tag" style="opacity:${opacity}">${other.name} (${Math.round(weight * 100)}%)</span>`;
  });
  return section('神经连接', items.join(''));
}

/** The sidebar's full content for a region record. */
export function regionSidebarMarkup(region) {
  const english = region.englishName || region.english || '';
  const functions = present(region.functions) ? tags(list(region.functions))
    : present(region.func) ? html`<p>${region.func}</p>` : html`<p class="empty">暂无数据</p>`;
  const parts = [
    html`<h3 class="region-sidebar-title"><span class="color-dot" style="background:${region.color || '#888'}"></span>`
      + html`<span class="name">${region.name}</span> <span class="english">${english}</span></h3>`,
    section('功能', functions),
    dataRows(region),
  ];
  if (present(region.neurotransmitters)) parts.push(section('主要神经递质', tags(list(region.neurotransmitters))));
  if (present(region.disorders)) parts.push(section('相关疾病', tags(list(region.disorders))));
  parts.push(connectionBars(region.id));
  parts.push(connectionTags(region));
  return parts.join('');
}
