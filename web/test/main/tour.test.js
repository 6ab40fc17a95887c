import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Tour } from '../../src/main/tour.js';
import { LOBES } from '../../src/scene/brain/lobes.js';

const FLIGHT_MS = 1200;

/**
 * A facade stand-in: flights take FLIGHT_MS; by default a new flight (or a reset)
 * replaces the running one and its completion is lost, like the real render loop.
 */
function fakeBrain({ dwellTime = 3000, keepStaleCompletions = false, regions = LOBES } = {}) {
  const brain = {
    config: { regions, tour: { dwellTime } },
    events: [],
    flights: [],
    current: null,
    flyTo: vi.fn((id, onDone) => {
      const flight = { id };
      brain.current = flight;
      brain.flights.push(id);
      setTimeout(() => {
        if (keepStaleCompletions || brain.current === flight) onDone();
      }, FLIGHT_MS);
      return true;
    }),
    resetView: vi.fn(() => {
      brain.current = null;
    }),
    hideLabel: vi.fn(),
    _emit: (name, data) => brain.events.push([name, data]),
    named: (name) => brain.events.filter((e) => e[0] === name),
  };
  return brain;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('guided tour', () => {
  it('visits the seven lobes in order, each for the dwell time after its flight, then resets the view and ends once', () => {
    const brain = fakeBrain();
    const tour = new Tour(brain);
    tour.start();
    expect(brain.flights).toEqual(['frontal']);
    vi.advanceTimersByTime(FLIGHT_MS + 2999);
    expect(brain.flights).toEqual(['frontal']);
    vi.advanceTimersByTime(1);
    expect(brain.flights).toEqual(['frontal', 'motor']);
    vi.advanceTimersByTime(6 * (FLIGHT_MS + 3000));
    expect(brain.flights).toEqual(LOBES.map((l) => l.id));
    expect(brain.events.map((e) => e[0])).toEqual(['tourStart', ...Array(7).fill('tourStep'), 'tourEnd']);
    expect(brain.named('tourStep').map(([, d]) => [d.index, d.total, d.region.id])).toEqual(
      LOBES.map((l, i) => [i, 7, l.id]),
    );
    expect(brain.resetView).toHaveBeenCalledTimes(1);
    expect(brain.hideLabel).toHaveBeenCalled();
    expect(tour.running).toBe(false);
    vi.advanceTimersByTime(60_000);
    expect(brain.named('tourEnd')).toHaveLength(1);
  });

  it('stopping during a flight ends once, and the later flight completion does not restart the tour', () => {
    const brain = fakeBrain({ keepStaleCompletions: true });
    const tour = new Tour(brain);
    tour.start();
    vi.advanceTimersByTime(500);
    tour.stop();
    tour.stop();
    vi.advanceTimersByTime(30_000);
    expect(brain.flights).toEqual(['frontal']);
    expect(brain.named('tourEnd')).toHaveLength(1);
    expect(tour.running).toBe(false);
  });

  it('prev at the first step leaves the tour on that step with its dwell timer running', () => {
    const brain = fakeBrain();
    const tour = new Tour(brain);
    tour.start();
    vi.advanceTimersByTime(FLIGHT_MS + 1000);
    tour.prev();
    expect(tour.running).toBe(true);
    expect(tour.currentIndex).toBe(0);
    expect(brain.flights).toEqual(['frontal']);
    vi.advanceTimersByTime(2000);
    expect(brain.flights).toEqual(['frontal', 'motor']);
  });

  it('prev and next step in both directions and clear the pending dwell', () => {
    const brain = fakeBrain();
    const tour = new Tour(brain);
    tour.start();
    tour.next();
    tour.next();
    vi.advanceTimersByTime(FLIGHT_MS);
    tour.prev();
    expect(brain.flights).toEqual(['frontal', 'motor', 'parietal', 'motor']);
    expect(tour.currentIndex).toBe(1);
    // The dwell armed on parietal was cleared: nothing moves before motor's own flight and dwell.
    vi.advanceTimersByTime(FLIGHT_MS + 2999);
    expect(brain.flights).toHaveLength(4);
    vi.advanceTimersByTime(1);
    expect(brain.flights.at(-1)).toBe('parietal');
  });

  it('a stale flight completion from a step it already left does not arm a second dwell', () => {
    const brain = fakeBrain({ keepStaleCompletions: true });
    const tour = new Tour(brain);
    tour.start();
    vi.advanceTimersByTime(600);
    tour.next(); // frontal's flight still completes at 1200 in this stand-in
    vi.advanceTimersByTime(600 + 3000);
    // Only motor's own completion (at 1800) arms a dwell: parietal comes at 1800 + 3000.
    expect(brain.flights).toEqual(['frontal', 'motor']);
    vi.advanceTimersByTime(1200);
    expect(brain.flights).toEqual(['frontal', 'motor', 'parietal']);
  });

  it.each([
    ['the start option wins', { dwellTime: 50 }, 3000, 50],
    ['the configuration is used without an option', {}, 1500, 1500],
    ['3000 ms without either', {}, undefined, 3000],
  ])('dwell time: %s', (_name, options, configured, expected) => {
    const tour = new Tour(fakeBrain({ dwellTime: configured }));
    tour.start(options);
    expect(tour.dwellTime).toBe(expected);
  });

  it('starting a running tour does nothing; operations on a stopped tour do nothing', () => {
    const brain = fakeBrain();
    const tour = new Tour(brain);
    expect(tour.stop()).toBe(false);
    tour.next();
    tour.prev();
    expect(brain.events).toEqual([]);
    expect(tour.start()).toBe(true);
    expect(tour.start()).toBe(false);
    expect(brain.named('tourStart')).toHaveLength(1);
  });

  it('keeps the region list it was created with', () => {
    const regions = LOBES.slice(0, 2);
    const brain = fakeBrain({ regions });
    const tour = new Tour(brain);
    regions.push(LOBES[2]);
    tour.start({ dwellTime: 10 });
    vi.advanceTimersByTime(3 * (FLIGHT_MS + 10));
    expect(brain.flights).toEqual(['frontal', 'motor']);
    expect(brain.named('tourEnd')).toHaveLength(1);
  });
});
