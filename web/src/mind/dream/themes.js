// The small theme memory of past dreams and the quality figures built on it.
import { THEME_LIMIT, THEME_WORDS } from './dream-data.js';

function themesOf(dream) {
  const found = new Set();
  for (const symbol of Array.isArray(dream.symbols) ? dream.symbols : []) {
    if (typeof symbol === 'string' && symbol.length >= 2) found.add(symbol);
  }
  const narrative = typeof dream.narrative === 'string' ? dream.narrative : '';
  for (const word of THEME_WORDS) if (narrative.includes(word)) found.add(word);
  return found;
}

/** A new theme list: counts raised, new themes added at 1, sorted by frequency, cut to 30. */
export function updateThemes(themes, dreams, at) {
  const list = themes.map((t) => ({ ...t }));
  for (const dream of dreams) {
    for (const theme of themesOf(dream)) {
      const known = list.find((t) => t.theme === theme);
      if (known) {
        known.frequency += 1;
        known.lastSeen = at;
      } else {
        list.push({ theme, frequency: 1, lastSeen: at });
      }
    }
  }
  list.sort((a, b) => b.frequency - a.frequency);
  return list.slice(0, THEME_LIMIT);
}

export function qualityScore({ themes, lastNarrative, dreamNights }) {
  const themeDiversity = Math.min(1, themes.length / 15);
  const narrativeRichness = lastNarrative ? Math.min(1, lastNarrative.length / 120) : 0;
  const dreamFrequency = Math.min(1, dreamNights / 20);
  const overall = 0.35 * themeDiversity + 0.35 * narrativeRichness + 0.3 * dreamFrequency;
  return {
    overall: overall.toFixed(2),
    themeDiversity: themeDiversity.toFixed(2),
    narrativeRichness: narrativeRichness.toFixed(2),
    dreamFrequency: dreamFrequency.toFixed(2),
    totalThemes: themes.length,
    totalDreamNights: dreamNights,
  };
}

export function topThemesText(themes) {
  return themes.length ? themes.slice(0, 5).map((t) => `${t.theme}(${t.frequency}次)`).join(', ') : '尚无梦境主题';
}
