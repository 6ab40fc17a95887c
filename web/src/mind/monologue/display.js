// The monologue's own line in the HUD, "stat-monologue". (Every engine's thoughts reach the
// HUD through the page's "brain:internalThought" display; this is the loop's callback and the
// "已停止" mark.) Thoughts are text, never markup.

export const THOUGHT_COLOR = '#a78bfa';

export function shortThought(text) {
  const chars = [...String(text ?? '')];
  return chars.length > 30 ? `${chars.slice(0, 30).join('')}…` : chars.join('');
}

export function writeMonologueLine(text, color = THOUGHT_COLOR, doc = globalThis.document) {
  const el = doc?.getElementById('stat-monologue');
  if (!el) return;
  el.textContent = text;
  el.style.color = color;
}
