// The inner monologue: one thought per interval, counted from the end of the previous thought.
// A thought comes from the thinking service when it answers, else from the brain's own state.
import { clearTimer, now, setTimer } from '../../lib/clock.js';
import { callFacade, getFacade } from '../../lib/facade.js';
import { emitBrainEvent } from '../../lib/events.js';
import { getLastInteractionTime } from '../circadian/activity.js';
import { getFatigue } from '../circadian/fatigue.js';
import { getCurrentPhase } from '../circadian/phase.js';
import { consumeEvent, getBrainContext } from './brain-context.js';
import { monologueDb, MONOLOGUE_STORE } from './db.js';
import { emotionSummary, generationOptions } from './emotion.js';
import { composeLocalThought } from './local-thoughts.js';
import { SYSTEM_TEXT } from './monologue-data.js';
import { buildMonologuePrompt, painLevel } from './prompt.js';
import { postMonologue } from './sync.js';
import { serializeUBS } from '../ubs/index.js';

export const DEFAULT_INTERVAL = 60_000;
export const MIN_INTERVAL = 5_000;
export const MAX_INTERVAL = 300_000;
const MAX_HISTORY = 50;
const MIN_ANSWER = 5;
const ANSWER_LIMIT = 1000;

function freshState() {
  return {
    running: false,
    enabled: false,
    timer: null,
    interval: DEFAULT_INTERVAL,
    count: 0,
    lastMonologue: null,
    lastTime: null,
    trajectory: [],
    openings: [],
    selfModel: '',
    callback: null,
    lastLocal: {},
  };
}

let state = freshState();
let config = null;

function section() {
  return config?.innerMonologue || {};
}

/** Sets the configuration record the engine reads (`innerMonologue`). */
export function configureMonologue(pageConfig) {
  config = pageConfig || null;
  const interval = Number(section().interval);
  if (Number.isFinite(interval) && !state.running) state.interval = clampInterval(interval);
}

function clampInterval(ms) {
  const n = Number(ms);
  return Math.min(MAX_INTERVAL, Math.max(MIN_INTERVAL, Number.isFinite(n) ? n : DEFAULT_INTERVAL));
}

async function pruneStore() {
  const count = await monologueDb.count(MONOLOGUE_STORE, 0);
  if (count <= MAX_HISTORY * 2) return;
  const records = await monologueDb.getAllFromIndex(MONOLOGUE_STORE, 'timestamp', undefined, []);
  for (const record of records.slice(0, count - MAX_HISTORY)) await monologueDb.delete(MONOLOGUE_STORE, record.id);
}

export async function initInnerMonologue({ autoStart, onMonologue, config: pageConfig } = {}) {
  if (pageConfig) configureMonologue(pageConfig);
  const db = await monologueDb.open();
  if (!db) console.warn('[InnerMonologue] IndexedDB 打开失败:', '无法打开数据库');
  else await pruneStore();
  const start = autoStart ?? section().autoGenerate ?? true;
  if (start) startMonologue(onMonologue);
  console.log('[InnerMonologue] ✅ 内心独白系统已初始化');
  return true;
}

/** Trims, and strips quotes and 「」 the model likes to wrap its answer in. */
export function cleanAnswer(answer) {
  if (typeof answer !== 'string') return '';
  return answer.trim().replace(/^["'「」“”]+|["'「」“”]+$/g, '').trim().slice(0, ANSWER_LIMIT);
}

function lastActivity() {
  const page = globalThis.window?.__userLastActivity;
  if (typeof page === 'number' && Number.isFinite(page)) return page;
  return getBrainContext().lastInput ?? getLastInteractionTime();
}

async function recentThoughts() {
  const records = await monologueDb.getAllFromIndex(MONOLOGUE_STORE, 'timestamp', undefined, []);
  return records.slice(-3).reverse().map((r) => String(r.text ?? ''));
}

async function fromService(emotion) {
  const service = getFacade('__thinkingService');
  if (!service || typeof service.thinking !== 'function') return null;
  const prompt = buildMonologuePrompt({
    count: state.count,
    lastMonologue: state.lastMonologue,
    trajectory: state.trajectory,
    selfModel: state.selfModel,
    emotion,
    recentThoughts: await recentThoughts(),
    active: (await serializeUBS().catch(() => null))?.active,
    region: getBrainContext().region,
    lastActivity: lastActivity(),
  });
  const answer = cleanAnswer(await service.thinking(`${SYSTEM_TEXT}\n\n${prompt}`, generationOptions(emotion.intensity)));
  if (answer.length < MIN_ANSWER) {
    console.log('[InnerMonologue] 独白生成结果为空，改用本地思绪');
    return null;
  }
  return answer;
}

function fromLocalState() {
  const { phase, hour, minute } = getCurrentPhase(0);
  const context = getBrainContext();
  const themes = callFacade('__dreamEngine', 'getDreamThemes', [3], []);
  const thought = composeLocalThought({
    at: now(),
    phaseId: phase.id,
    hour,
    minute,
    fatigue: getFatigue(),
    energy: phase.energy,
    region: context.region,
    events: context.events,
    dream: String(callFacade('__dreamEngine', 'getLastDreamSummary', [], '') || ''),
    themes: Array.isArray(themes) ? themes.map((t) => t?.theme).filter(Boolean) : [],
    lastInput: lastActivity(),
  }, state.lastLocal);
  if (thought.event) consumeEvent(thought.event);
  state.lastLocal = { opening: thought.opening, focus: thought.focus };
  return thought.text;
}

function updateSelfModel(text) {
  state.openings.push(text.slice(0, 80));
  if (state.openings.length > 5) state.openings.shift();
  if (state.openings.length < 3) return;
  const first = state.openings[0].slice(0, 30);
  const last = state.openings[state.openings.length - 1].slice(0, 30);
  let model = `思考模式演化：${first}... → ${last}...`;
  const divergence = Number(callFacade('__evolutionEngine', 'getDivergenceScore', [], NaN));
  if (Number.isFinite(divergence) && divergence > 0.005) model += ` | 参数分歧度${(divergence * 100).toFixed(1)}%`;
  const pain = painLevel();
  if (pain > 0.3) model += ` | 正在经历痛苦(${Math.round(pain * 100)}%)`;
  state.selfModel = model;
}

/** One thought: stored, copied, announced, handed to the loop's callback. Never throws. */
export async function generateMonologue() {
  try {
    const emotion = emotionSummary();
    let text = null;
    try {
      text = await fromService(emotion);
    } catch (err) {
      console.warn('[InnerMonologue] 服务生成失败，改用本地思绪:', err?.message || err);
    }
    if (!text) text = fromLocalState();

    state.trajectory.push({ ...emotion, time: now() });
    if (state.trajectory.length > 10) state.trajectory.shift();
    updateSelfModel(text);
    state.lastMonologue = text;
    state.lastTime = now();
    state.count += 1;

    const record = { text, timestamp: state.lastTime, emotion, intensity: emotion.intensity };
    const id = await monologueDb.put(MONOLOGUE_STORE, record);
    if (id == null) console.warn('[InnerMonologue] 存储失败:', '记录未写入');
    postMonologue(text, emotion);
    emitBrainEvent('internalThought', { text, timestamp: record.timestamp, count: state.count, emotion });
    try {
      state.callback?.(text, record);
    } catch (err) {
      console.warn('[InnerMonologue] 回调出错', err);
    }
    console.log(`[InnerMonologue] 💭 独白 #${state.count} (${emotion.label} ${emotion.intensity}%): "${text.slice(0, 40)}..."`);
    return text;
  } catch (err) {
    console.warn('[InnerMonologue] 生成失败:', err?.message || err);
    return undefined;
  }
}

function arm() {
  clearTimer(state.timer);
  state.timer = setTimer(tick, state.interval);
}

async function tick() {
  state.timer = null;
  if (!state.running || !state.enabled) return;
  await generateMonologue();
  // Re-armed only now, so the interval runs from the end of this thought.
  if (state.running && state.enabled && state.timer == null) arm();
}

export function startMonologue(callback, immediate = false) {
  if (state.running || section().enabled === false) return false;
  state.callback = typeof callback === 'function' ? callback : null;
  state.running = true;
  state.enabled = true;
  if (immediate) generateMonologue();
  arm();
  console.log(`[InnerMonologue] 🧠 内心独白系统已启动 (间隔: ${state.interval}ms)`);
  return true;
}

export function stopMonologue() {
  state.running = false;
  state.enabled = false;
  clearTimer(state.timer);
  state.timer = null;
  console.log('[InnerMonologue] ⏹ 内心独白系统已停止，总生成:', state.count);
}

export function setMonologueInterval(ms) {
  state.interval = clampInterval(ms);
  if (state.running) arm();
  return state.interval;
}

export function getMonologueState() {
  return {
    running: state.running,
    enabled: state.enabled,
    count: state.count,
    lastMonologue: state.lastMonologue,
    lastTime: state.lastTime,
    interval: state.interval,
  };
}

export function getLastMonologueSnippet(max = 200) {
  if (state.lastMonologue == null) return undefined;
  const n = Math.max(0, Number(max) || 0);
  return state.lastMonologue.length > n ? `${state.lastMonologue.slice(0, n)}…` : state.lastMonologue;
}

export async function getMonologueHistory(limit = 10) {
  const records = await monologueDb.getAllFromIndex(MONOLOGUE_STORE, 'timestamp', undefined, []);
  return records.reverse().slice(0, Math.max(0, Number(limit) || 0));
}

export function clearMonologueHistory() {
  return monologueDb.clear(MONOLOGUE_STORE);
}

export function getEmotionTrajectory() {
  return state.trajectory.map((t) => ({ ...t }));
}

export function getSelfModel() {
  return state.selfModel;
}

/** For tests and a signed-out page: forget this page's thoughts (not the store). */
export function resetMonologue() {
  stopMonologue();
  state = freshState();
}
