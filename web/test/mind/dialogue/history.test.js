import { beforeEach, describe, expect, it } from 'vitest';
import { addToHistory, clearChatHistory, getChatHistory, recentHistory, trimHistory } from '../../../src/mind/dialogue/history.js';

beforeEach(() => clearChatHistory());

function fill(n) {
  for (let i = 0; i < n; i++) addToHistory(i % 2 ? 'assistant' : 'user', `m${i}`);
}

describe('chat history', () => {
  it.each([
    [20, 20, 'm0'],
    [21, 16, 'm5'],
    [30, 16, 'm14'],
    [3, 3, 'm0'],
  ])('%i messages are trimmed to %i, starting at %s', (n, left, first) => {
    fill(n);
    expect(trimHistory()).toBe(left);
    const history = getChatHistory();
    expect(history).toHaveLength(left);
    expect(history[0].content).toBe(first);
    expect(history.at(-1).content).toBe(`m${n - 1}`);
  });

  it('a request takes only the last 8 messages, as copies', () => {
    fill(12);
    const recent = recentHistory();
    expect(recent.map((m) => m.content)).toEqual(['m4', 'm5', 'm6', 'm7', 'm8', 'm9', 'm10', 'm11']);
    recent[0].content = 'changed';
    expect(getChatHistory()[4].content).toBe('m4');
  });
});
