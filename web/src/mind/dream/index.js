// The dream engine: sleep cycles, consolidation, dream records, themes and quality.
export {
  startSleepCycle, startFullSleep, getDreamStatus, getDreamQueue, getDreamLog, setOnStatusChange,
  setOnStageChange, resetDreamEngine, getLastDreamSummary, getDreamThemes, getDreamQualityScore,
  getDreamExperienceSummary,
} from './engine.js';
export { installDream, publishDreamFacade, openDreamSheet } from './install.js';
