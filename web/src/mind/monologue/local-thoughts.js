// The brain's own voice when no chat service answers: a short thought put together from its
// state — time of day, fatigue, what it recently saw, dreamt or went through.
import { pick, random } from '../../lib/clock.js';
import { pad2 } from '../circadian/dates.js';
import {
  ACTIVE_THOUGHTS, CLOSINGS, DREAM_THOUGHTS, EVENT_THOUGHTS, FATIGUE_FEELINGS, IDLE_THOUGHTS,
  NO_DREAM_THOUGHTS, PHASE_OPENINGS, REGION_THOUGHTS,
} from './local-thought-data.js';

export const LOCAL_THOUGHT_LIMIT = 200;
const EVENT_FRESH_MS = 30 * 60 * 1000;
const REGION_FRESH_MS = 10 * 60 * 1000;
const IDLE_AFTER_MS = 2 * 60 * 1000;

function fill(template, vars) {
  return template.replace(/\{(\w+)\}/g, (_, key) => (vars[key] == null ? '' : String(vars[key])));
}

/** One of the options, preferring any other than `avoid` when there is a choice. */
function pickOther(options, avoid) {
  const others = options.filter((o) => o !== avoid);
  return pick(others.length ? others : options);
}

function feelingOf(fatigue) {
  if (fatigue > 0.7) return FATIGUE_FEELINGS.high;
  if (fatigue > 0.5) return FATIGUE_FEELINGS.medium;
  return FATIGUE_FEELINGS.low;
}

function focusCandidates(ctx) {
  const list = [];
  const region = ctx.region && ctx.at - ctx.region.at <= REGION_FRESH_MS ? ctx.region : null;
  if (region) list.push({ kind: 'region', text: fill(pick(REGION_THOUGHTS), { region: region.name }) });
  if (ctx.dream) {
    list.push({ kind: 'dream', text: fill(pick(DREAM_THOUGHTS.slice(0, 2)), { dream: ctx.dream.slice(0, 40) }) });
  }
  if (ctx.themes?.length) list.push({ kind: 'theme', text: fill(DREAM_THOUGHTS[2], { theme: ctx.themes[0] }) });
  if (!ctx.dream && !ctx.themes?.length && random() < 0.3) list.push({ kind: 'no-dream', text: pick(NO_DREAM_THOUGHTS) });
  if (ctx.lastInput != null && ctx.at - ctx.lastInput > IDLE_AFTER_MS) {
    list.push({ kind: 'idle', text: fill(pick(IDLE_THOUGHTS), { minutes: Math.floor((ctx.at - ctx.lastInput) / 60000) }) });
  } else if (ctx.lastInput != null) {
    list.push({ kind: 'active', text: pick(ACTIVE_THOUGHTS) });
  }
  return list;
}

/**
 * @param {object} ctx {at, phaseId, hour, minute, fatigue, energy, region, events, dream, themes, lastInput}
 * @param {{opening?: string}} [previous] pieces of the last thought, not to be repeated at once
 * @returns {{text: string, opening: string, event: object|null, focus: string|null}}
 */
export function composeLocalThought(ctx, previous = {}) {
  const time = `${ctx.hour}:${pad2(ctx.minute)}`;
  const vars = {
    time,
    fatigue: Math.round(ctx.fatigue * 100),
    energy: Math.round(ctx.energy * 100),
  };
  const openings = PHASE_OPENINGS[ctx.phaseId] || PHASE_OPENINGS.activeMorning;
  const openingTemplate = pickOther(openings, previous.opening);
  const parts = [fill(openingTemplate, vars)];
  if (random() < 0.6) parts.push(fill(pick(feelingOf(ctx.fatigue)), vars));

  const event = [...(ctx.events || [])].reverse()
    .find((e) => EVENT_THOUGHTS[e.name] && ctx.at - e.at <= EVENT_FRESH_MS) || null;
  let focus = null;
  if (event) {
    parts.push(fill(pick(EVENT_THOUGHTS[event.name]), { ...event.detail }));
    focus = event.name;
  } else {
    const candidates = focusCandidates(ctx);
    const chosen = candidates.length ? pickOther(candidates, candidates.find((c) => c.kind === previous.focus)) : null;
    if (chosen) {
      parts.push(chosen.text);
      focus = chosen.kind;
    }
  }
  parts.push(pick(CLOSINGS));
  let text = parts.join('');
  if (text.length > LOCAL_THOUGHT_LIMIT) text = `${text.slice(0, LOCAL_THOUGHT_LIMIT - 1)}…`;
  return { text, opening: openingTemplate, event, focus };
}
