// Each test gets the error centre with empty state: modules re-imported, page emptied.
import { vi } from 'vitest';

const ROOT = '../../../src/service/error-center/';

/** Fresh copies of the named error-centre modules (one module graph for the call). */
export async function freshCenter(...names) {
  vi.resetModules();
  document.body.replaceChildren();
  document.getElementById('error-handler-style')?.remove();
  // happy-dom's own beacon would really post to its page origin: tests never send.
  Object.defineProperty(navigator, 'sendBeacon', { configurable: true, writable: true, value: vi.fn(() => true) });
  const modules = {};
  for (const name of ['index', ...names]) Object.assign(modules, await import(`${ROOT}${name}.js`));
  return modules;
}

/** Silences the console lines the centre writes for each record. */
export function quietConsole() {
  for (const method of ['log', 'info', 'warn', 'error']) vi.spyOn(console, method).mockImplementation(() => {});
}
