// Pathology and the medical analysis in the real page (desktop mode: the boot stops at
// the sign-in gate, so the analysis is driven through its window facade, as a panel would).
import { test, expect } from '@playwright/test';
import fs from 'node:fs';
import { openDesktopAtGate } from './helpers.js';

const SHOTS = process.env.VELTRIX_SHOTS || '/tmp';

test.describe.configure({ mode: 'serial', timeout: 300_000 });

let page;
let lines;

test.beforeAll(async ({ browser }) => {
  test.setTimeout(300_000);
  ({ page, lines } = await openDesktopAtGate(browser, () => !!(window.__medicalEngine && window.__brain?.pathology && window.__eegSimulator)));
  await page.evaluate(() => {
    window.__closeAuth?.();
    document.activeElement?.blur?.();
  });
});

test.afterAll(async () => {
  await page?.evaluate(() => window.__medicalEngine?.stopMedicalAnalysis()).catch(() => {});
  await page?.close();
});

const lesionCount = () => page.evaluate(() => window.__brain.scene.getObjectByName('pathology-overlay').children.length);
const currentId = () => page.evaluate(() => window.__brain.getPathology().id);

test('key P cycles the pathology and draws its lesions on the brain', async () => {
  expect(await currentId()).toBe('normal');
  expect(await lesionCount()).toBe(0);
  await page.keyboard.press('p');
  expect(await currentId()).toBe('alzheimer');
  // four spheres and two rings (temporal 0.9, frontal 0.6)
  expect(await lesionCount()).toBe(6);
  await page.keyboard.press('P');
  expect(await currentId()).toBe('parkinson');
  // motor and brainstem with rings, cerebellum (0.4) without
  expect(await lesionCount()).toBe(5);
  await page.evaluate(() => window.__bootTestHooks.panels.openPanel('pathology-panel'));
  await expect(page.locator('#pathology-name')).toHaveText('🟤 帕金森病');
  await expect(page.locator('#pathology-symptoms .symptom-tag')).toHaveCount(4);
  await expect(page.locator('#pathology-disease-list .pathology-item.current')).toHaveAttribute('data-disease', 'parkinson');
  expect(await page.evaluate(() => window.__eegSimulator.getEEGSimulatorState().pathology)).toBe('parkinson');
  await expect(page.locator('#pathology-panel')).toBeVisible();
  // Slid in completely before the picture is taken.
  await expect(page.locator('#pathology-panel')).toHaveCSS('transform', 'none');
  await page.screenshot({ path: `${SHOTS}/clinic-pathology.png` });
});

test('a choice in the panel switches the disorder and the EEG profile', async () => {
  await page.locator('#pathology-category-tabs [data-category="cerebrovascular"]').click();
  await expect(page.locator('#pathology-disease-list .pathology-item')).toHaveCount(5);
  await page.locator('#pathology-disease-list [data-disease="hemorrhagic_stroke"]').click();
  expect(await currentId()).toBe('hemorrhagic_stroke');
  expect(await page.evaluate(() => window.__eegSimulator.getEEGSimulatorState().pathology)).toBe('hemorrhagic_stroke');
  await page.locator('#pathology-disease-list [data-disease="normal"]').click();
  expect(await currentId()).toBe('normal');
  expect(await lesionCount()).toBe(0);
  await page.evaluate(() => window.__bootTestHooks.panels.closeAllPanels());
});

test('the started analysis reads the healthy headset as healthy and refreshes stat-medical every five seconds', async () => {
  await page.evaluate(() => window.__eegSimulator.startEEGSimulation());
  await page.waitForFunction(() => window.__eegSimulator.getDeviceBandPowers().total > 0, null, { timeout: 30_000 });
  await page.evaluate(() => window.__medicalEngine.startMedicalAnalysis(5000));
  const hud = page.locator('#stat-medical');
  await expect(hud).toHaveText('✅ 未见异常');
  const count = async () => Number((await hud.getAttribute('title'))?.match(/(\d+)次/)?.[1] || 0);
  const first = await count();
  expect(first).toBeGreaterThanOrEqual(1);
  const started = Date.now();
  await expect.poll(count, { timeout: 12_000, intervals: [250] }).toBe(first + 1);
  const waited = Date.now() - started;
  expect(waited).toBeLessThan(7000);
  await expect.poll(count, { timeout: 12_000, intervals: [250] }).toBe(first + 2);
  // A healthy reading never moves the brain to a disorder.
  expect(await currentId()).toBe('normal');
  const last = await page.evaluate(() => window.__medicalEngine.getLastAnalysis());
  expect(last.matches).toEqual([]);
  await page.screenshot({ path: `${SHOTS}/clinic-hud.png`, clip: { x: 0, y: 0, width: 1280, height: 300 } });
});

test('the diagnostic report downloads under its documented name', async () => {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.evaluate(() => window.__medicalEngine.exportDiagnosticReport()),
  ]);
  expect(download.suggestedFilename()).toMatch(/^veltrix-diagnostic-report-\d{13}\.txt$/);
  const text = fs.readFileSync(await download.path(), 'utf8');
  expect(text).toContain('       Veltrix · 智能医疗诊断报告');
  expect(text).toContain('  ✅ 当前未检测到明显异常EEG模式');
  expect(lines.some((l) => l.includes('[MedicalEngine] 📄 诊断报告已导出'))).toBe(true);
});
