// The region search index and its query: the lobes first, in their order, then the
// atlas regions. Pure, so it is testable without a page.

const MAX_RESULTS = 6;

function words(...values) {
  return values.flat().filter((v) => v !== null && v !== undefined && v !== '').map((v) => String(v).toLowerCase());
}

/** One entry per lobe (name, English name, id, description, functions, disorders) then per atlas record. */
export function buildSearchIndex(lobes, atlasRegions = []) {
  const lobeEntries = lobes.map((l) => ({
    id: l.id,
    name: l.name,
    short: String(l.desc || '').split('、')[0],
    color: l.color,
    keywords: words(l.name, l.englishName, l.id, l.desc, l.functions || [], l.disorders || []),
  }));
  const atlasEntries = atlasRegions.map((r) => ({
    id: r.id,
    name: r.name,
    short: String(r.func || '').split('、')[0],
    color: r.color,
    keywords: words(r.name, r.english, r.id, r.func),
  }));
  return [...lobeEntries, ...atlasEntries];
}

/** Up to six entries with a keyword containing the query (case-insensitive); none for an empty query. */
export function searchRegions(query, index) {
  const q = String(query ?? '').trim().toLowerCase();
  if (!q) return [];
  const out = [];
  for (const entry of index) {
    if (entry.keywords.some((k) => k.includes(q))) {
      out.push(entry);
      if (out.length >= MAX_RESULTS) break;
    }
  }
  return out;
}
