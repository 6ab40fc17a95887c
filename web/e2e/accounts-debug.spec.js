import { test, expect } from './service-fixture.js';
const tap = (page, selector) => page.locator(selector).dispatchEvent('click');
test('debug', async ({ page }) => {
  test.setTimeout(600000);
  page.on('console', (m) => { if (/REMOVE|Auth|BrainInstance/.test(m.text())) console.log('PAGE', m.type(), m.text().slice(0, 1500)); });
  page.on('request', (r) => { if (r.url().includes('/api/')) console.log('REQ', r.method(), r.url()); });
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
  await page.waitForFunction(() => window.__brainInstance, null, { timeout: 200000 });
  console.log('RELOAD');
  await page.reload();
  await page.waitForTimeout(30000);
  console.log(await page.evaluate(() => [localStorage.getItem('veltrix_token')]));
});
