// Idle callbacks, with a stand-in where the webview has none (WebKitGTK may lack
// requestIdleCallback): a short timer that reports a few milliseconds of idle time.

const STAND_IN_DELAY_MS = 1;
const STAND_IN_BUDGET_MS = 8;

export function requestIdle(callback, options) {
  const ric = globalThis.requestIdleCallback;
  if (typeof ric === 'function') return ric.call(globalThis, callback, options);
  const started = performance.now();
  return setTimeout(() => {
    callback({
      didTimeout: false,
      timeRemaining: () => Math.max(0, STAND_IN_BUDGET_MS - (performance.now() - started - STAND_IN_DELAY_MS)),
    });
  }, STAND_IN_DELAY_MS);
}
