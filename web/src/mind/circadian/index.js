// The circadian scheduler: daily phases, fatigue, the owner's rhythm and the sleep decision.
export { PHASES, PHASE_ORDER } from './phases.js';
export { getCurrentPhase, getPhaseById, isSleepPhase, getPhaseActionWeights } from './phase.js';
export { getFatigue, setFatigue, addFatigue, resetFatigue } from './fatigue.js';
export { recordLogin, recordInteraction, getUserActivePattern, getCircadianOffset } from './activity.js';
export { checkSleepTrigger } from './sleep-trigger.js';
export { getCircadianStatus } from './status.js';
export { generateMorningReport, saveDreamSummary } from './morning-report.js';
export { installCircadian } from './install.js';
