// Read-only views of the catalogue: the model list, disorders of a category, the detail
// of one disorder and the full record of the current one.
import { DISEASE_CATEGORIES } from './categories.js';
import { DISEASES } from './catalogue.js';

const has = (id) => typeof id === 'string' && Object.prototype.hasOwnProperty.call(DISEASES, id);

export function isKnownDisease(id) {
  return has(id);
}

/** One entry per catalogue record, normal included. */
export function getPathologyModels() {
  return Object.entries(DISEASES).map(([id, d]) => ({
    id, name: d.name, icon: d.icon, desc: d.desc, category: d.category || '', symptoms: d.symptoms ? [...d.symptoms] : [],
  }));
}

/** {id, name, icon, desc, color} of each disorder of the category, catalogue order; empty id → none. */
export function getDiseasesByCategory(categoryId) {
  if (!categoryId) return [];
  return Object.entries(DISEASES)
    .filter(([, d]) => d.category === categoryId)
    .map(([id, d]) => ({ id, name: d.name, icon: d.icon, desc: d.desc, color: d.color }));
}

/** Every field of the record with its category's name and icon (empty when none); undefined for an unknown id. */
export function getDiseaseDetail(id) {
  if (!has(id)) return undefined;
  const d = DISEASES[id];
  const cat = DISEASE_CATEGORIES.find((c) => c.id === d.category);
  return { id, ...copyRecord(d), categoryName: cat ? cat.name : '', categoryIcon: cat ? cat.icon : '' };
}

/** The record of id with its regions as a list of {regionId, severity, type, desc}. */
export function pathologyRecord(id) {
  const d = DISEASES[has(id) ? id : 'normal'];
  const regions = Object.entries(d.regions || {}).map(([regionId, r]) => ({ regionId, ...r }));
  return { id: has(id) ? id : 'normal', ...copyRecord(d), regions };
}

function copyRecord(d) {
  const out = { ...d, regions: Object.fromEntries(Object.entries(d.regions || {}).map(([k, r]) => [k, { ...r }])) };
  if (d.symptoms) out.symptoms = [...d.symptoms];
  return out;
}
