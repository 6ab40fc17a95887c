// Shared page-test helpers.

/** Makes the page believe it runs inside the desktop host (the host defines this marker). */
export async function asDesktop(page) {
  await page.addInitScript(() => {
    window.__DESKTOP_HOST__ = {};
  });
}

/** Collects console lines of a page into an array. */
export function collectConsole(page) {
  const lines = [];
  page.on('console', (msg) => lines.push(`${msg.type()}: ${msg.text()}`));
  return lines;
}

/**
 * Opens a new page on the main page in desktop mode with the boot's test hooks, and waits until
 * the boot stands at the sign-in gate and `ready()` holds in the page. Returns the page and its
 * console lines. Files that share one booted page for all their tests call it in beforeAll.
 */
export async function openDesktopAtGate(browser, ready) {
  const page = await browser.newPage();
  await asDesktop(page);
  await page.addInitScript(() => {
    window.__bootTestHooks = {};
  });
  const lines = collectConsole(page);
  await page.goto('/app.html', { timeout: 240_000 });
  await page.waitForFunction(() => window.__bootTestHooks?.state?.stage === 'gate', null, { timeout: 240_000 });
  await page.waitForFunction(ready, null, { timeout: 60_000 });
  return { page, lines };
}
