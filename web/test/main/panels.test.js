import { beforeEach, describe, expect, it, vi } from 'vitest';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import {
  SIDE_PANELS,
  bindPanelButton,
  closeAllPanels,
  closePanel,
  closeSheet,
  openPanel,
  openSheet,
  registerSheetControl,
  togglePanel,
  toggleActionMenu,
  wirePanelChrome,
} from '../../src/main/panels.js';
import { html } from '../../src/lib/escape.js';

// The page's real markup, without its scripts.
const page = readFileSync(resolve(import.meta.dirname, '../../app.html'), 'utf8');
const body = page.slice(page.indexOf('<body>') + 6, page.indexOf('</body>')).replace(/<script[\s\S]*?<\/script>/g, '');

const $ = (id) => document.getElementById(id);
const isOpen = (id) => $(id).classList.contains('active');

beforeEach(() => {
  closeSheet(); // forget any sheet state of the previous test
  document.body.className = '';
  document.body.innerHTML = body;
});

describe('side panels', () => {
  it('the page has every side panel of the list', () => {
    expect(SIDE_PANELS.filter((id) => !$(id))).toEqual([]);
  });

  it('opening ai-panel while eeg-panel is open closes the EEG panel and keeps the overlay', () => {
    openPanel('eeg-panel');
    openPanel('ai-panel');
    expect(isOpen('eeg-panel')).toBe(false);
    expect(isOpen('ai-panel')).toBe(true);
    expect(isOpen('panel-overlay')).toBe(true);
    expect(document.body.classList.contains('panel-active')).toBe(true);
  });

  it('closing the last open panel removes the overlay and the body class', () => {
    openPanel('atlas-panel');
    closePanel('atlas-panel');
    expect(isOpen('panel-overlay')).toBe(false);
    expect(document.body.classList.contains('panel-active')).toBe(false);
  });

  it('opening a panel closes the sheet, the action menu and the scenario display', () => {
    const hud = document.createElement('div');
    hud.id = 'scenario-hud';
    hud.className = 'active';
    document.body.appendChild(hud);
    openSheet('标题', html`<p>内容</p>`);
    toggleActionMenu();
    openPanel('perf-panel');
    expect($('m-sheet').classList.contains('open')).toBe(false);
    expect($('m-fab').classList.contains('open')).toBe(false);
    expect(hud.classList.contains('active')).toBe(false);
    expect(hud.style.display).toBe('none');
  });

  it('toggle opens a closed panel and closes an open one; an unknown id does nothing', () => {
    expect(togglePanel('fc-panel')).toBe(true);
    expect(isOpen('fc-panel')).toBe(true);
    expect(togglePanel('fc-panel')).toBe(false);
    expect(isOpen('fc-panel')).toBe(false);
    expect(openPanel('no-such-panel')).toBe(false);
    expect(isOpen('panel-overlay')).toBe(false);
  });

  it('close-all closes every panel, the sheet and the menu, and clears the overlay', () => {
    openPanel('bci-panel');
    openSheet('x', '');
    toggleActionMenu();
    closeAllPanels();
    expect(SIDE_PANELS.filter(isOpen)).toEqual([]);
    expect(isOpen('panel-overlay')).toBe(false);
    expect($('m-sheet').classList.contains('open')).toBe(false);
    expect($('m-fab').classList.contains('open')).toBe(false);
    expect(document.body.classList.contains('panel-active')).toBe(false);
  });

  it('a bound toolbar button toggles its panel and shows itself active only while it is open', () => {
    bindPanelButton('btn-twin', 'twin-panel');
    $('btn-twin').click();
    expect(isOpen('twin-panel')).toBe(true);
    expect($('btn-twin').classList.contains('active')).toBe(true);
    openPanel('lang-panel');
    expect($('btn-twin').classList.contains('active')).toBe(false);
  });

  it('a click on the overlay closes the open panel', () => {
    wirePanelChrome();
    openPanel('export-panel');
    $('panel-overlay').click();
    expect(isOpen('export-panel')).toBe(false);
  });
});

describe('shared sheet', () => {
  it('shows the title as text and opens the sheet and its dimming layer; opening it keeps an open panel', () => {
    openPanel('community-panel');
    openSheet('<b>💊 药物效应模拟</b>', html`<p>${'<img src=x onerror=alert(1)>'}</p>`);
    expect($('m-sheet-title').textContent).toBe('<b>💊 药物效应模拟</b>');
    expect($('m-sheet-title').children).toHaveLength(0);
    expect($('m-sheet-body').querySelector('img')).toBeNull();
    expect($('m-sheet-body').textContent).toBe('<img src=x onerror=alert(1)>');
    expect($('m-sheet').classList.contains('open')).toBe(true);
    expect($('m-overlay').classList.contains('open')).toBe(true);
    expect(isOpen('community-panel')).toBe(true);
  });

  it('a sheet re-rendered by its own button keeps working buttons', () => {
    const stop = vi.fn();
    const render = () =>
      openSheet('☠️ 生存本能 — 死亡恐惧监控', html`<button id="survival-stop-btn">停止</button>`, {
        '#survival-stop-btn': () => {
          stop();
          render();
        },
      });
    render();
    $('survival-stop-btn').click();
    $('survival-stop-btn').click();
    expect(stop).toHaveBeenCalledTimes(2);
  });

  it('registered controls (drug cards) are wired again after every render', () => {
    const chosen = [];
    registerSheetControl('[data-drug]', (_e, el) => chosen.push(el.dataset.drug));
    openSheet('💊 药物效应模拟', html`<div data-drug="caffeine">☕</div>`);
    document.querySelector('[data-drug]').click();
    openSheet('💊 药物效应模拟', html`<div data-drug="ssri">💊</div>`);
    document.querySelector('[data-drug]').click();
    expect(chosen).toEqual(['caffeine', 'ssri']);
  });

  it('closing stops what the sheet started; re-rendering the same sheet does not, another sheet does', () => {
    const stopPreview = vi.fn();
    openSheet('A', '', { onClose: stopPreview });
    openSheet('A', '');
    expect(stopPreview).not.toHaveBeenCalled();
    openSheet('B', '');
    expect(stopPreview).toHaveBeenCalledTimes(1);
    const stopB = vi.fn();
    openSheet('B', '', { onClose: stopB });
    closeSheet();
    expect(stopB).toHaveBeenCalledTimes(1);
    closeSheet();
    expect(stopB).toHaveBeenCalledTimes(1);
  });

  it('closing the sheet over an open panel keeps the body marked busy; closing it alone clears the mark', () => {
    openPanel('offline-panel');
    openSheet('s', '');
    closeSheet();
    expect(document.body.classList.contains('panel-active')).toBe(true);
    closePanel('offline-panel');
    openSheet('s', '');
    closeSheet();
    expect(document.body.classList.contains('panel-active')).toBe(false);
  });

  it('the close button and the dimming layer close the sheet', () => {
    wirePanelChrome();
    for (const id of ['m-sheet-close', 'm-overlay']) {
      openSheet('t', '');
      $(id).click();
      expect($('m-sheet').classList.contains('open')).toBe(false);
    }
  });
});

describe('action menu', () => {
  it('the menu button expands and collapses the menu; an entry presses its toolbar button', () => {
    wirePanelChrome();
    const pressed = vi.fn();
    $('btn-screenshot').addEventListener('click', pressed);
    $('fab-main').click();
    expect($('m-fab').classList.contains('open')).toBe(true);
    document.querySelector('#m-fab [data-target="btn-screenshot"]').click();
    expect(pressed).toHaveBeenCalledTimes(1);
    expect($('m-fab').classList.contains('open')).toBe(false);
  });
});
