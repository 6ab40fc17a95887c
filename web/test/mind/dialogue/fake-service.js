// A stand-in for fetch that answers the chat endpoint from a script, recording each request.
const enc = new TextEncoder();

/** A response whose body yields the given chunks (text or bytes); an Error chunk fails the read. */
export function streamResponse(chunks, { status = 200, hang = false, signal = null } = {}) {
  let i = 0;
  return {
    ok: status >= 200 && status < 300,
    status,
    body: {
      getReader: () => ({
        read: () => {
          if (i < chunks.length) {
            const c = chunks[i++];
            if (c instanceof Error) return Promise.reject(c);
            return Promise.resolve({ value: typeof c === 'string' ? enc.encode(c) : c, done: false });
          }
          // A hung stream ends only when the request is aborted.
          if (hang) return new Promise((_, reject) => signal?.addEventListener('abort', () => reject(signal.reason)));
          return Promise.resolve({ value: undefined, done: true });
        },
        cancel: () => Promise.resolve(),
      }),
    },
    json: async () => JSON.parse(chunks.join('')),
    text: async () => chunks.join(''),
  };
}

export function jsonResponse(body, status = 200) {
  const text = typeof body === 'string' ? body : JSON.stringify(body);
  return streamResponse([text], { status });
}

export const sse = (...deltas) =>
  deltas.map((d) => (d === 'DONE' ? 'data: [DONE]\n\n' : `data: ${JSON.stringify({ choices: [{ delta: d }] })}\n\n`)).join('');

/**
 * Installs fetch answering from `handler(body, request)` (which returns a response, throws
 * or returns a promise). Returns the list of recorded requests and a restore function.
 */
export function installFetch(handler) {
  const requests = [];
  const previous = globalThis.fetch;
  globalThis.fetch = async (url, init = {}) => {
    const body = JSON.parse(init.body);
    const request = { url, method: init.method, headers: init.headers, body, signal: init.signal };
    requests.push(request);
    if (init.signal?.aborted) throw init.signal.reason;
    const answer = await handler(body, request);
    return answer;
  };
  return {
    requests,
    restore: () => {
      globalThis.fetch = previous;
    },
  };
}
