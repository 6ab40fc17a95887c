// Reads the chat service's server-sent-event stream chunk by chunk. Chunks may end inside a
// character or a line; both wait for the next chunk. The last line is read at the end of
// the stream even without a closing line feed, so a stream cut short loses no finished event.

const DONE = '[DONE]';

function eventDelta(payload) {
  let event;
  try {
    event = JSON.parse(payload);
  } catch {
    return null;
  }
  return event?.choices?.[0]?.delta ?? null;
}

/**
 * @param {{onReasoning?: (text: string) => void, onContent?: (text: string) => void}} handlers
 * @returns {{push: (chunk: Uint8Array|string) => boolean, end: () => void, readonly done: boolean}}
 *   push and end return/raise nothing for bad lines; push returns true once "[DONE]" arrived.
 */
export function createStreamParser({ onReasoning, onContent } = {}) {
  const decoder = new TextDecoder('utf-8');
  let buffer = '';
  let done = false;

  function handleLine(raw) {
    const line = raw.trim();
    if (!line || line.startsWith(':') || !line.startsWith('data:')) return;
    const payload = line.slice(5).trim();
    if (!payload) return;
    if (payload === DONE) {
      done = true;
      return;
    }
    const delta = eventDelta(payload);
    if (!delta) return;
    const reasoning = delta.reasoning_content;
    if (typeof reasoning === 'string' && reasoning) {
      onReasoning?.(reasoning);
      return;
    }
    const content = delta.content;
    if (typeof content === 'string' && content) onContent?.(content);
  }

  function drain(final) {
    let start = 0;
    let newline = buffer.indexOf('\n', start);
    while (newline !== -1 && !done) {
      handleLine(buffer.slice(start, newline));
      start = newline + 1;
      newline = buffer.indexOf('\n', start);
    }
    buffer = done ? '' : buffer.slice(start);
    if (final && buffer && !done) handleLine(buffer);
    if (final) buffer = '';
  }

  return {
    push(chunk) {
      if (done) return true;
      buffer += typeof chunk === 'string' ? chunk : decoder.decode(chunk, { stream: true });
      drain(false);
      return done;
    },
    end() {
      if (!done) {
        buffer += decoder.decode();
        drain(true);
      }
      done = true;
    },
    get done() {
      return done;
    },
  };
}
