// The local knowledge engine: answers from built-in texts when no chat service answers.
// The first rule that matches the lower-cased question gives the answer.
import { pick } from '../../lib/clock.js';
import { CONFIG } from '../../main/config.js';
import {
  DISORDER_RULES, FAREWELL_REPLY, FAREWELL_WORDS, GREETING_LATIN, GREETING_REPLIES, GREETING_WORDS,
  KEYWORD_RULES, LOCAL_KNOWLEDGE, OFFLINE_REPLIES, SHORT_QUESTION_CHARS, SHORT_QUESTION_REPLY,
  THANKS_REPLY, THANKS_WORDS, TRANSMITTER_RULES,
} from './local-knowledge-data.js';

const containsAny = (text, words) => words.some((w) => text.includes(w));

function containsWord(text, word) {
  return new RegExp(`(^|[^a-z0-9])${word}($|[^a-z0-9])`).test(text);
}

function regionEntry(text, regions) {
  for (const region of regions || []) {
    const words = [region.name, region.id, region.englishName?.toLowerCase()].filter(Boolean);
    if (containsAny(text, words) && LOCAL_KNOWLEDGE[region.id]) return LOCAL_KNOWLEDGE[region.id];
  }
  return null;
}

function tableEntry(text, rules) {
  for (const [words, key] of rules) if (containsAny(text, words)) return LOCAL_KNOWLEDGE[key];
  return null;
}

/** The local answer to a question (never empty). */
export function localAnswer(question, { regions = CONFIG.regions } = {}) {
  const text = String(question ?? '').toLowerCase();
  const known =
    regionEntry(text, regions) ||
    tableEntry(text, TRANSMITTER_RULES) ||
    tableEntry(text, DISORDER_RULES) ||
    tableEntry(text, KEYWORD_RULES);
  if (known) return known;
  if (containsAny(text, GREETING_WORDS) || GREETING_LATIN.some((w) => containsWord(text, w))) return pick(GREETING_REPLIES);
  if (containsAny(text, THANKS_WORDS)) return THANKS_REPLY;
  if (containsAny(text, FAREWELL_WORDS)) return FAREWELL_REPLY;
  if ([...text.trim()].length <= SHORT_QUESTION_CHARS) return SHORT_QUESTION_REPLY;
  return pick(OFFLINE_REPLIES);
}
