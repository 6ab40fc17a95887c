import { IGNORED_MESSAGES } from './constants.js';

/** True when a message carries one of the browser's meaningless error texts. */
export function isIgnoredMessage(message) {
  const text = message == null ? '' : String(message);
  return IGNORED_MESSAGES.some((ignored) => text.includes(ignored));
}
