// What the brain has lately seen of itself: the region in view, recent "brain:" events and
// the owner's last input. The local thought source and the prompt read it.
import { now } from '../../lib/clock.js';
import { onBrainEvent } from '../../lib/events.js';
import { EVENT_THOUGHTS } from './local-thought-data.js';

const EVENT_LIMIT = 8;

const context = {
  region: null, // { name, at }
  events: [], // { name, detail, at }, newest last
  lastInput: null,
};

export function noteRegion(name, at = now()) {
  if (typeof name === 'string' && name.trim()) context.region = { name: name.trim().slice(0, 40), at };
}

export function noteEvent(name, detail = {}, at = now()) {
  context.events.push({ name, detail, at });
  if (context.events.length > EVENT_LIMIT) context.events.shift();
}

export function noteInput(at = now()) {
  context.lastInput = at;
}

export function getBrainContext() {
  return { region: context.region, events: context.events.slice(), lastInput: context.lastInput };
}

/** Marks an event as reflected upon so the next thought looks elsewhere. */
export function consumeEvent(event) {
  const i = context.events.indexOf(event);
  if (i >= 0) context.events.splice(i, 1);
}

export function resetBrainContext() {
  context.region = null;
  context.events = [];
  context.lastInput = null;
}

/** Starts following the page; returns a function that stops. */
export function watchBrainContext() {
  const undo = Object.keys(EVENT_THOUGHTS).map((name) => onBrainEvent(name, (detail) => noteEvent(name, detail)));
  const brain = globalThis.window?.__brain;
  if (brain && typeof brain.on === 'function') {
    const onFlyEnd = (data) => {
      try {
        noteRegion(data?.region?.name || data?.regionId);
      } catch {
        /* a bad region record must not stop the flight's other listeners */
      }
    };
    brain.on('flyToEnd', onFlyEnd);
    undo.push(() => brain.off?.('flyToEnd', onFlyEnd));
  }
  const win = globalThis.window;
  if (win?.addEventListener) {
    const onInput = () => noteInput();
    for (const type of ['pointerdown', 'keydown', 'touchstart']) win.addEventListener(type, onInput, { capture: true, passive: true });
    undo.push(() => ['pointerdown', 'keydown', 'touchstart'].forEach((type) => win.removeEventListener(type, onInput, { capture: true })));
  }
  undo.push(onBrainEvent('userInteraction', () => noteInput()));
  return () => undo.splice(0).forEach((fn) => fn());
}
