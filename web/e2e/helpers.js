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
