// Local storage keys owned by the circadian scheduler.
export const FATIGUE_KEY = 'veltrix_fatigue';
export const LOGIN_HISTORY_KEY = 'veltrix_login_history';
export const INTERACTION_KEY = 'veltrix_interaction_count';
export const OFFSET_KEY = 'veltrix_circadian_offset';
export const DREAM_SUMMARY_KEY = 'veltrix_last_dream_summary';
