import { test, expect } from './service-fixture.js';
const tap = (page, selector) => page.locator(selector).dispatchEvent('click');
test('debug', async ({ page }) => {
  test.setTimeout(400000);
  page.on('console', (m) => { if (/REMOVE|Auth/.test(m.text())) console.log('PAGE', m.text().slice(0, 1500)); });
  await page.addInitScript(() => {
    const orig = Storage.prototype.removeItem;
    Storage.prototype.removeItem = function (k) { if (k === 'veltrix_token') console.log('REMOVE', new Error().stack); return orig.call(this, k); };
  });
  await page.goto('/app.html');
  await expect(page.locator('#auth-modal-overlay')).toBeVisible({ timeout: 150000 });
  await tap(page, '.auth-tab-btn[data-tab="register"]');
  await page.fill('#auth-email', 'x@example.com');
  await page.fill('#auth-password', 'secret-123');
  await tap(page, '#auth-submit');
  await page.waitForFunction(() => window.__brainInstance, null, { timeout: 120000 });
  await page.reload();
  await page.waitForTimeout(20000);
});
