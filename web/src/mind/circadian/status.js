// One record with everything the HUD and other engines want to know about the brain's day.
import { getCircadianOffset, getUserActivePattern } from './activity.js';
import { getFatigue } from './fatigue.js';
import { getCurrentPhase } from './phase.js';
import { checkSleepTrigger } from './sleep-trigger.js';

export function getCircadianStatus() {
  const current = getCurrentPhase(0);
  return {
    phase: current.phase.id,
    phaseName: current.phase.name,
    phaseIcon: current.phase.icon,
    hour: current.hour,
    minute: current.minute,
    progress: current.progress,
    isSleepPhase: current.isSleepPhase,
    energy: current.phase.energy,
    fatigue: getFatigue(),
    nextPhase: current.nextPhase ? current.nextPhase.id : undefined,
    nextPhaseName: current.nextPhase ? current.nextPhase.name : undefined,
    userPattern: getUserActivePattern(),
    offset: getCircadianOffset(),
    sleepTriggers: checkSleepTrigger().triggers,
  };
}
