// The dialogue's short memory for this page: user questions and assistant answers only.
// Not persisted.

export const HISTORY_LIMIT = 20;
export const HISTORY_KEEP = 16;
export const REQUEST_HISTORY = 8;

const chatHistory = [];

export function addToHistory(role, content) {
  chatHistory.push({ role, content: String(content ?? '') });
}

/** The last messages that go into a request (copies). */
export function recentHistory(count = REQUEST_HISTORY) {
  return chatHistory.slice(-count).map((m) => ({ ...m }));
}

/** More than 20 messages are cut to the last 16. */
export function trimHistory() {
  if (chatHistory.length > HISTORY_LIMIT) chatHistory.splice(0, chatHistory.length - HISTORY_KEEP);
  return chatHistory.length;
}

export function getChatHistory() {
  return chatHistory.map((m) => ({ ...m }));
}

export function clearChatHistory() {
  chatHistory.length = 0;
}
