// Side panels (one open at a time, behind a shared overlay), the shared sheet whose
// title and content features fill on demand, and the floating action menu.
// Sheet content is trusted markup: features build it with the `html` template of
// lib/escape.js, which escapes every interpolated value; the title is set as text.

export const SIDE_PANELS = [
  'info-sidebar', 'ai-panel', 'eeg-panel', 'pathology-panel', 'scenario-panel', 'perf-panel', 'export-panel',
  'lang-panel', 'offline-panel', 'atlas-panel', 'fc-panel', 'bci-panel', 'twin-panel', 'community-panel',
];

const panelButtons = new Map(); // panel id -> [button ids]
const sheetControls = []; // {selector, handler} re-attached after every render
let sheetTitle = null;
let sheetOnClose = null;

const $ = (id) => globalThis.document?.getElementById(id) || null;

function anyPanelOpen() {
  return SIDE_PANELS.some((id) => $(id)?.classList.contains('active'));
}

function sheetOpen() {
  return !!$('m-sheet')?.classList.contains('open');
}

// The body class follows what is actually open, so closing the sheet over an open
// panel (or the last panel under an open sheet) leaves it right.
function syncChrome() {
  const panels = anyPanelOpen();
  $('panel-overlay')?.classList.toggle('active', panels);
  globalThis.document?.body?.classList.toggle('panel-active', panels || sheetOpen());
  for (const [panelId, buttonIds] of panelButtons) {
    const open = !!$(panelId)?.classList.contains('active');
    for (const b of buttonIds) $(b)?.classList.toggle('active', open);
  }
}

function hideScenarioHud() {
  const hud = $('scenario-hud');
  if (!hud) return;
  hud.classList.remove('active');
  hud.style.display = 'none';
}

export function openPanel(id) {
  const panel = $(id);
  if (!panel) return false;
  for (const other of SIDE_PANELS) if (other !== id) $(other)?.classList.remove('active');
  hideScenarioHud();
  closeSheet();
  closeActionMenu();
  panel.classList.add('active');
  syncChrome();
  return true;
}

export function closePanel(id) {
  $(id)?.classList.remove('active');
  syncChrome();
}

export function togglePanel(id) {
  if ($(id)?.classList.contains('active')) {
    closePanel(id);
    return false;
  }
  return openPanel(id);
}

export function closeAllPanels() {
  for (const id of SIDE_PANELS) $(id)?.classList.remove('active');
  hideScenarioHud();
  closeSheet();
  closeActionMenu();
  syncChrome();
}

/** Makes a toolbar button toggle a panel and show itself active while the panel is open. */
export function bindPanelButton(buttonId, panelId) {
  const button = $(buttonId);
  if (!button) return false;
  const list = panelButtons.get(panelId) || [];
  if (!list.includes(buttonId)) list.push(buttonId);
  panelButtons.set(panelId, list);
  button.addEventListener('click', () => togglePanel(panelId));
  button.disabled = false;
  return true;
}

/** A control that feature markups may contain (selector within the sheet), wired after every render. */
export function registerSheetControl(selector, handler) {
  sheetControls.push({ selector, handler });
}

function attachClicks(body, selector, handler) {
  for (const el of body.querySelectorAll(selector)) {
    el.addEventListener('click', (event) => handler(event, el));
  }
}

/**
 * Shows the sheet with a title (set as text) and trusted markup, then wires its controls:
 * the registered sheet controls and `handlers` ({selector: (event, element) => …}).
 * `handlers.onClose` runs when the sheet closes or another sheet replaces it; a feature
 * re-rendering its own sheet (same title) keeps what it started.
 */
export function openSheet(title, trustedMarkup, handlers = {}) {
  const sheet = $('m-sheet');
  const body = $('m-sheet-body');
  if (!sheet || !body) return false;
  const titleText = title == null ? '' : String(title);
  if (sheetOnClose && sheetTitle !== titleText) runOnClose();
  closeActionMenu();
  const titleEl = $('m-sheet-title');
  if (titleEl) titleEl.textContent = titleText;
  body.innerHTML = trustedMarkup && trustedMarkup.__trustedHtml ? trustedMarkup.value : String(trustedMarkup ?? '');
  sheetTitle = titleText;
  sheetOnClose = typeof handlers.onClose === 'function' ? handlers.onClose : sheetOnClose;
  sheet.classList.add('open');
  $('m-overlay')?.classList.add('open');
  for (const { selector, handler } of sheetControls) attachClicks(body, selector, handler);
  for (const [selector, handler] of Object.entries(handlers)) {
    if (selector !== 'onClose' && typeof handler === 'function') attachClicks(body, selector, handler);
  }
  syncChrome();
  return true;
}

/** The name the feature Parts use for the same operation. */
export const showSheet = openSheet;

function runOnClose() {
  const fn = sheetOnClose;
  sheetOnClose = null;
  if (!fn) return;
  try {
    fn();
  } catch (err) {
    console.warn('[Sheet] 关闭回调出错', err);
  }
}

export function closeSheet() {
  const wasOpen = sheetOpen();
  $('m-sheet')?.classList.remove('open');
  $('m-overlay')?.classList.remove('open');
  if (wasOpen || sheetOnClose) runOnClose();
  sheetTitle = null;
  syncChrome();
}

export function toggleActionMenu() {
  const open = !$('m-fab')?.classList.contains('open');
  $('m-fab')?.classList.toggle('open', open);
  $('fab-main')?.classList.toggle('open', open);
  return open;
}

export function closeActionMenu() {
  $('m-fab')?.classList.remove('open');
  $('fab-main')?.classList.remove('open');
}

/** Overlay, sheet close button, dimming layer and action-menu button. */
export function wirePanelChrome() {
  $('panel-overlay')?.addEventListener('click', () => closeAllPanels());
  $('m-sheet-close')?.addEventListener('click', () => closeSheet());
  $('m-overlay')?.addEventListener('click', () => closeSheet());
  $('fab-main')?.addEventListener('click', () => toggleActionMenu());
  // Action-menu entries stand in for a toolbar button (data-target).
  for (const item of globalThis.document?.querySelectorAll('#m-fab [data-target]') || []) {
    item.addEventListener('click', () => {
      closeActionMenu();
      $(item.dataset.target)?.click();
    });
  }
  for (const close of globalThis.document?.querySelectorAll('.side-panel .panel-close') || []) {
    close.addEventListener('click', () => closePanel(close.closest('.side-panel').id));
  }
}
