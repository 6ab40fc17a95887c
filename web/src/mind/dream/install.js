// Wires the dream engine into the running page: the sleep requests, the stage display,
// the wake-up notice, the day's memories for the night, and the dream button "btn-dream".
import { callFacade, publishFacade, readFacade } from '../../lib/facade.js';
import { onBrainEvent } from '../../lib/events.js';
import { showToast } from '../../service/error-center/index.js';
import { recordDayMemory } from './day-memories.js';
import { DEFAULT_CYCLES, STAGE_LOG_PREFIX } from './dream-data.js';
import {
  configureDreamEngine, getDreamExperienceSummary, getDreamLog, getDreamQualityScore, getDreamQueue,
  getDreamStatus, getDreamThemes, getLastDreamSummary, setOnStatusChange, startFullSleep, startSleepCycle,
} from './engine.js';
import { renderDreamHud, renderStageLine } from './hud.js';
import { openDreamSheet, setSheetCycles } from './sheet.js';

/** The window facade other engines read dreams through. */
export function publishDreamFacade() {
  return publishFacade('__dreamEngine', {
    getDreamExperienceSummary,
    getLastDreamSummary,
    getDreamThemes,
    getDreamQualityScore,
    getDreamStatus,
    getDreamQueue,
    getDreamLog,
  });
}

function wakeNotice(lastDream) {
  if (!lastDream) return;
  const text = lastDream.length > 120 ? `${lastDream.slice(0, 120)}...` : lastDream;
  showToast(`🌙 梦境残留: ${text}`, 'info', 8000);
}

function watchDay(undo) {
  undo.push(onBrainEvent('internalThought', (d) => {
    recordDayMemory({ role: 'self', content: d.text, source: d.category ? `thought_${d.category}` : 'inner_monologue' });
  }));
  undo.push(onBrainEvent('userMessage', (d) => {
    recordDayMemory({ role: 'user', content: d.text ?? d.message, source: 'chat' });
  }));
  const brain = readFacade('__brain', 'on') ? globalThis.window.__brain : null;
  if (brain) {
    const onFlyEnd = (data) => {
      try {
        const name = data?.region?.name || data?.regionId;
        if (name) recordDayMemory({ role: 'user', content: `主人查看了${name}`, source: 'region_view' });
      } catch {
        /* a bad region record is not worth stopping the flight's other listeners */
      }
    };
    brain.on('flyToEnd', onFlyEnd);
    undo.push(() => brain.off?.('flyToEnd', onFlyEnd));
  }
}

/**
 * @param {object} [config] the page's configuration record (sections `dream`, `deepseek`)
 * @returns {{stop} | null} null when dreams are switched off
 */
export function installDream(config = {}) {
  const section = () => config.dream || {};
  if (section().enabled === false) return null;
  configureDreamEngine(config);
  const cycles = () => section().sleepCycle?.defaultCycles ?? DEFAULT_CYCLES;
  setSheetCycles(cycles);
  setOnStatusChange((status) => renderDreamHud(status));

  const undo = [];
  undo.push(onBrainEvent('sleepTrigger', () => {
    if (section().autoStart === false) return;
    console.log('[Dream] 💤 检测到睡眠条件，启动梦境');
    startFullSleep({ cycles: cycles() });
  }));
  undo.push(onBrainEvent('startSleepCycle', () => startSleepCycle()));
  undo.push(onBrainEvent('startFullSleep', (d) => startFullSleep({ cycles: d.cycles ?? cycles() })));

  for (const stage of ['N1', 'N2', 'N3', 'REM']) {
    undo.push(onBrainEvent(`dream${stage}`, (d) => {
      const summary = d.result?.summary;
      renderStageLine(stage, summary);
      console.log(`${STAGE_LOG_PREFIX[stage]}${summary}`);
      if (stage === 'N1' && d.result?.noiseItems?.length) {
        callFacade('__knowledgeGraph', 'markForgettingCandidates', [d.result.noiseItems]);
      }
    }));
  }
  undo.push(onBrainEvent('sleepComplete', (d) => {
    console.log(`[Circadian] 💤 睡眠完成: 巩固${d.totalConsolidated}条记忆, ${d.totalDreams}次梦境`);
  }));
  undo.push(onBrainEvent('wakeUp', (d) => {
    console.log(`[Circadian] 🌅 醒来: ${d.cycleCount}个周期, ${d.memoriesConsolidated}条记忆已巩固`);
    renderDreamHud(getDreamStatus());
    wakeNotice(getLastDreamSummary());
    callFacade('__narrativeEngine', 'recordMilestone', [
      'dream',
      `晨间觉醒 — 完成${d.cycleCount}个睡眠周期, 巩固${d.memoriesConsolidated}条记忆`,
      '',
      { icon: '🌅' },
    ]);
  }));

  watchDay(undo);
  const button = globalThis.document?.getElementById('btn-dream');
  if (button) {
    button.addEventListener('click', openDreamSheet);
    button.removeAttribute('aria-disabled');
    undo.push(() => button.removeEventListener('click', openDreamSheet));
  }
  renderDreamHud(getDreamStatus());
  console.log('[Dream] 🌙 梦境引擎已启动');
  return {
    openSheet: openDreamSheet,
    stop() {
      undo.splice(0).forEach((fn) => fn());
      setOnStatusChange(null);
    },
  };
}

export { openDreamSheet };
