// The thinking service: one prompt in, one answer out, for the engines that need the chat
// model (growth, knowledge, reports, dreams, monologue). Never fails: empty text instead.
import { publishFacade } from '../../lib/facade.js';
import { callDeepSeek } from './chat-client.js';
import { exposeTestEntry } from './test-entry.js';

export const THINKING_MAX_TOKENS = 2048;

export function createThinkingService() {
  return {
    async thinking(prompt, { temperature, maxTokens } = {}) {
      try {
        const answer = await callDeepSeek([{ role: 'user', content: String(prompt ?? '') }], {
          temperature,
          max_tokens: maxTokens || THINKING_MAX_TOKENS,
        });
        return typeof answer === 'string' ? answer : '';
      } catch (err) {
        console.warn('[Main] thinking service fallback:', err?.message || err);
        return '';
      }
    },
  };
}

/** Publishes window.__thinkingService (boot step 19). */
export function installThinkingService() {
  const service = publishFacade('__thinkingService', createThinkingService());
  exposeTestEntry();
  return service;
}
