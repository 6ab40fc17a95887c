// Update notice: compares the version file with the last version seen and offers a
// one-click update (service-worker skip-waiting, caches emptied, reload). A version is
// announced once: it is stored the moment it is first seen.
import { now, setRepeating, clearRepeating, setTimer } from '../lib/clock.js';
import { readText, writeText } from '../lib/storage.js';
import { setText } from '../lib/escape.js';

const VERSION_KEY = 'veltrix_version';
const BUILD_TIME_KEY = 'veltrix_build_time';
const CHECK_INTERVAL = 1_800_000;
const TOAST_LIFETIME = 30_000;
const FADE_MS = 300;
const TOAST_ID = 'update-toast';

let checkTimer = null;

/** The version file's body, or null for any failure (missing, not OK, not JSON). */
async function readVersionFile() {
  try {
    const response = await globalThis.fetch(`/version.json?t=${now()}`, { cache: 'no-store' });
    if (!response.ok) return null;
    const body = await response.json();
    return body && typeof body === 'object' ? body : null;
  } catch {
    return null;
  }
}

/** The last version seen, or null when none was ever stored. */
function knownVersion() {
  const stored = readText(VERSION_KEY, '0');
  return stored && stored !== '0' ? stored : null;
}

/**
 * @returns {Promise<{hasUpdate: boolean, currentVersion?: string, newVersion?: string, changelog?: string}>}
 * Without an update, currentVersion is the version last seen, when one is known.
 */
export async function checkForUpdate() {
  const body = await readVersionFile();
  const stored = readText(VERSION_KEY, '0');
  const version = body && body.version != null && body.version !== '' ? String(body.version) : null;
  if (version && version !== stored) {
    writeText(VERSION_KEY, version);
    writeText(BUILD_TIME_KEY, body.buildTime == null ? '' : String(body.buildTime));
    return { hasUpdate: true, currentVersion: stored, newVersion: version, changelog: body.changelog ? String(body.changelog) : '' };
  }
  const known = knownVersion();
  return known ? { hasUpdate: false, currentVersion: known } : { hasUpdate: false };
}

/** Empties every cache, lets a waiting service worker take over, and reloads. */
export async function applyUpdate() {
  try {
    const registration = await globalThis.navigator?.serviceWorker?.getRegistration?.();
    registration?.waiting?.postMessage({ type: 'SKIP_WAITING' });
  } catch {
    /* no service worker here */
  }
  try {
    const store = globalThis.caches;
    if (store) {
      const names = await store.keys();
      await Promise.all(names.map((name) => store.delete(name)));
    }
  } catch {
    /* nothing cached */
  }
  setTimer(() => globalThis.location.reload(), 500);
}

/** A notice centred near the bottom; a click anywhere on it updates. */
export function showUpdateToast(update) {
  const doc = globalThis.document;
  if (!doc?.body || !update) return null;
  doc.getElementById(TOAST_ID)?.remove();

  const toast = doc.createElement('div');
  toast.id = TOAST_ID;
  toast.setAttribute('role', 'status');
  Object.assign(toast.style, {
    position: 'fixed',
    bottom: '80px',
    left: '50%',
    transform: 'translateX(-50%)',
    zIndex: '2147483600',
    display: 'flex',
    alignItems: 'center',
    gap: '16px',
    padding: '12px 18px',
    borderRadius: '12px',
    background: 'rgba(18, 22, 48, 0.96)',
    border: '1px solid rgba(74, 140, 247, 0.6)',
    boxShadow: '0 8px 32px rgba(0, 0, 0, 0.55)',
    color: '#dfe6ff',
    fontSize: '13px',
    cursor: 'pointer',
    transition: `opacity ${FADE_MS / 1000}s ease`,
  });

  const lines = doc.createElement('div');
  const title = doc.createElement('div');
  title.textContent = `v${update.newVersion} 可用`;
  title.style.fontWeight = '600';
  const note = doc.createElement('div');
  note.textContent = update.changelog || '点击立即更新';
  Object.assign(note.style, { color: '#a0b4e8', fontSize: '12px', marginTop: '2px' });
  lines.append(title, note);

  const button = doc.createElement('button');
  button.type = 'button';
  button.textContent = '更新';
  Object.assign(button.style, {
    cursor: 'pointer',
    padding: '6px 16px',
    borderRadius: '8px',
    border: 'none',
    background: 'linear-gradient(90deg, #4a8cf7, #9b59ff)',
    color: '#fff',
    fontSize: '13px',
  });

  toast.append(lines, button);
  // The button sits inside the notice, so one listener serves both.
  toast.addEventListener('click', () => applyUpdate());
  doc.body.appendChild(toast);

  setTimer(() => {
    toast.style.opacity = '0';
    setTimer(() => toast.remove(), FADE_MS);
  }, TOAST_LIFETIME);
  return toast;
}

async function checkAndAnnounce() {
  const result = await checkForUpdate();
  if (result.hasUpdate) showUpdateToast(result);
  return result;
}

/** Checks now and every 30 minutes. */
export function initHotUpdate() {
  if (checkTimer !== null) return;
  checkTimer = setRepeating(checkAndAnnounce, CHECK_INTERVAL);
  checkAndAnnounce();
}

export function stopHotUpdate() {
  clearRepeating(checkTimer);
  checkTimer = null;
}

/** Writes "v" + version into "version-number"; any failure keeps the built-in text. */
export async function loadVersionLabel() {
  const body = await readVersionFile();
  if (body && body.version != null && body.version !== '') setText('version-number', `v${body.version}`);
}

if (globalThis.window) {
  globalThis.window.__hotUpdate = { checkForUpdate, applyUpdate, showUpdateToast, initHotUpdate };
}
