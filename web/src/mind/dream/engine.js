// The dream engine: one sleep cycle walks N1 → N2 → N3 → REM; a full sleep runs several and
// ends with a wake-up. Only one sleep runs at a time.
import { currentDate, now, sleep } from '../../lib/clock.js';
import { callFacadeAsync } from '../../lib/facade.js';
import { emitBrainEvent } from '../../lib/events.js';
import { localDateString } from '../circadian/dates.js';
import { dreamDb, LOG_STORE, QUEUE_STORE } from './db.js';
import {
  CYCLE_GAP_MS, DEFAULT_CYCLES, DEFAULT_N2_GAP_MS, MAX_CYCLES, STAGE_GAP_MS,
} from './dream-data.js';
import { collectMemories } from './memories.js';
import { runN1 } from './stages/n1.js';
import { runN2 } from './stages/n2.js';
import { runN3 } from './stages/n3.js';
import { runREM } from './stages/rem.js';
import { setServiceGate } from './service.js';
import { postDreamRecord } from './sync.js';
import { qualityScore, topThemesText, updateThemes } from './themes.js';

function freshState() {
  return {
    isDreaming: false,
    currentStage: null,
    cycleCount: 0,
    totalMemoriesConsolidated: 0,
    totalDreamsCompleted: 0,
    n3Consolidated: 0,
    n3CreativeDreams: 0,
    remCreativityScore: 0,
    remArchetype: '',
    dreamNights: 0,
    firstDreamDone: false,
    lastDreamNarrative: '',
    themes: [],
  };
}

let state = freshState();
let fullSleepRunning = false;
let statusListener = null;
let stageListener = null;
let config = null;

/** The configuration record the engine reads (`dream.n2.simulatedGap`). */
export function configureDreamEngine(pageConfig) {
  config = pageConfig || null;
  setServiceGate(() => config?.deepseek?.enabled !== false);
}

function n2Gap() {
  const gap = Number(config?.dream?.n2?.simulatedGap);
  return Number.isFinite(gap) && gap >= 0 ? gap : DEFAULT_N2_GAP_MS;
}

function guarded(fn, arg) {
  try {
    fn?.(arg);
  } catch (err) {
    console.warn('[Dream] 监听器出错', err);
  }
}

function enterStage(stage, onStageChange) {
  state.currentStage = stage;
  guarded(stageListener, stage);
  guarded(onStageChange, stage);
}

function notifyStatus() {
  guarded(statusListener, getDreamStatus());
}

async function appendLog(stage, cycle, duration, details) {
  const record = { stage, cycle, duration, details, timestamp: now(), date: localDateString(currentDate()) };
  const id = await dreamDb.put(LOG_STORE, record);
  if (id != null) record.id = id;
  postDreamRecord(record);
}

async function finishStage(stage, cycle, result) {
  await appendLog(stage, cycle, result.elapsed, result.summary);
  emitBrainEvent(`dream${stage}`, { result, cycle, elapsed: result.elapsed });
  notifyStatus();
}

/** Whether a cycle or a full sleep is under way (between cycles the brain still sleeps). */
export function isAsleep() {
  return state.isDreaming || fullSleepRunning;
}

async function runCycle(onStageChange) {
  state.isDreaming = true;
  const cycle = ++state.cycleCount;
  try {
    console.log(`[Dream] 💤 开始第 ${cycle} 次睡眠周期`);
    emitBrainEvent('dreamStart', { cycle });
    enterStage('N1', onStageChange);
    const items = await collectMemories();
    const n1 = runN1(items);
    await finishStage('N1', cycle, n1);

    await sleep(n2Gap());
    enterStage('N2', onStageChange);
    const n2 = await runN2(n1.importantItems, cycle);
    await finishStage('N2', cycle, n2);

    await sleep(STAGE_GAP_MS);
    enterStage('N3', onStageChange);
    const n3 = await runN3(n2.dreamQueue);
    state.themes = updateThemes(state.themes, n3.creativeDreams, now());
    if (n3.creativeDreams.length) state.lastDreamNarrative = n3.creativeDreams[n3.creativeDreams.length - 1].narrative || '';
    state.n3Consolidated = n3.consolidated;
    state.n3CreativeDreams = n3.creativeDreams.length;
    await finishStage('N3', cycle, n3);
    const physioIds = n2.dreamQueue.filter((e) => e.type === 'physio_memory').map((e) => e.memoryId);
    if (physioIds.length) await callFacadeAsync('__continuousStream', 'markPhysioMemoriesProcessed', [physioIds]);

    await sleep(STAGE_GAP_MS);
    enterStage('REM', onStageChange);
    const rem = await runREM(n3.creativeDreams);
    state.remCreativityScore = rem.creativityScore;
    state.remArchetype = rem.dreamArchetype;
    await finishStage('REM', cycle, rem);

    state.totalMemoriesConsolidated += n1.important + n2.importantCount + n3.consolidated;
    state.totalDreamsCompleted += 1;
    state.dreamNights += 1;
    if (!state.firstDreamDone) {
      state.firstDreamDone = true;
      emitBrainEvent('firstDream', { cycle, totalDreamNights: state.dreamNights });
    }
    const record = {
      cycle,
      n1,
      n2,
      n3,
      rem,
      totalMemoriesConsolidated: state.totalMemoriesConsolidated,
      totalDreamsCompleted: state.totalDreamsCompleted,
      consolidatedThisCycle: n1.important + n2.importantCount + n3.consolidated,
      timestamp: now(),
    };
    state.currentStage = 'complete';
    state.isDreaming = false;
    emitBrainEvent('dreamComplete', record);
    notifyStatus();
    console.log(`[Dream] ✅ 第 ${cycle} 次睡眠周期完成（N1→N2→N3→REM）`);
    return record;
  } catch (err) {
    console.error('[Dream] 睡眠周期中断:', err);
    state.isDreaming = false;
    state.currentStage = null;
    notifyStatus();
    return undefined;
  }
}

/** One cycle; nothing (and no change) while the brain already sleeps. */
export async function startSleepCycle({ onStageChange } = {}) {
  if (isAsleep()) {
    console.warn('[Dream] 已经在梦境中');
    return undefined;
  }
  return runCycle(onStageChange);
}

function cycleCount(value) {
  const n = Math.floor(Number(value));
  return Number.isFinite(n) && n >= 1 ? Math.min(n, MAX_CYCLES) : DEFAULT_CYCLES;
}

/**
 * Several cycles and a wake-up. Refused as a whole (no events at all) while the brain already
 * sleeps, so a second request cannot announce a sleep that never happened.
 */
export async function startFullSleep({ cycles = DEFAULT_CYCLES, onCycleComplete, onStageChange } = {}) {
  if (isAsleep()) {
    console.warn('[Dream] 已经在梦境中');
    return undefined;
  }
  fullSleepRunning = true;
  try {
    const count = cycleCount(cycles);
    emitBrainEvent('sleepStart', { cycles: count });
    const done = [];
    let consolidated = 0;
    for (let i = 1; i <= count; i++) {
      console.log(`[Dream] 💤 睡眠周期 ${i}/${count}`);
      const record = await runCycle(onStageChange);
      if (record) {
        done.push(record);
        consolidated += record.consolidatedThisCycle;
        guarded(onCycleComplete, record);
      }
      if (i < count) {
        enterStage('REM_gap', onStageChange);
        notifyStatus();
        await sleep(CYCLE_GAP_MS);
      }
    }
    const total = {
      cycles: done.length,
      totalMemoriesConsolidated: state.totalMemoriesConsolidated,
      totalDreamsCompleted: state.totalDreamsCompleted,
    };
    if (done.length) {
      emitBrainEvent('sleepComplete', {
        cycles: done.length,
        totalConsolidated: state.totalMemoriesConsolidated,
        totalDreams: state.totalDreamsCompleted,
      });
      emitBrainEvent('wakeUp', { cycleCount: done.length, memoriesConsolidated: consolidated });
    }
    state.currentStage = null;
    return { cycles: done, total };
  } finally {
    fullSleepRunning = false;
    notifyStatus();
  }
}

export function getDreamStatus() {
  return {
    isDreaming: state.isDreaming,
    currentStage: state.currentStage,
    cycleCount: state.cycleCount,
    totalMemoriesConsolidated: state.totalMemoriesConsolidated,
    totalDreamsCompleted: state.totalDreamsCompleted,
    n3Consolidated: state.n3Consolidated,
    n3CreativeDreams: state.n3CreativeDreams,
    remCreativityScore: state.remCreativityScore,
    remArchetype: state.remArchetype,
  };
}

export function getDreamQueue() {
  return dreamDb.getAll(QUEUE_STORE, []);
}

export async function getDreamLog(limit = 20) {
  const records = await dreamDb.getAll(LOG_STORE, []);
  const n = Math.max(0, Math.floor(Number(limit)) || 0);
  return n ? records.slice(-n) : [];
}

export function setOnStatusChange(callback) {
  statusListener = typeof callback === 'function' ? callback : null;
}

export function setOnStageChange(callback) {
  stageListener = typeof callback === 'function' ? callback : null;
}

/** Forgets the page's dream state (not the database). A sleep in progress keeps its guard. */
export function resetDreamEngine() {
  const { isDreaming } = state;
  state = freshState();
  state.isDreaming = isDreaming;
}

export function getLastDreamSummary() {
  return state.lastDreamNarrative || '';
}

export function getDreamThemes(count = 10) {
  return state.themes.slice(0, Math.max(0, Number(count) || 0)).map((t) => ({ ...t }));
}

export function getDreamQualityScore() {
  return qualityScore({ themes: state.themes, lastNarrative: state.lastDreamNarrative, dreamNights: state.dreamNights });
}

export function getDreamExperienceSummary() {
  return {
    lastDream: state.lastDreamNarrative || '',
    topThemes: topThemesText(state.themes),
    quality: getDreamQualityScore(),
    totalDreamNights: state.dreamNights,
    firstDream: state.firstDreamDone,
  };
}
