import { describe, expect, it } from 'vitest';
import { screenshotFileName } from '../../../src/scene/core/screenshot.js';

describe('screenshot file name', () => {
  it.each([
    [Date.UTC(2024, 0, 5, 3, 4, 9), '大脑神经元_20240105T030409.png'],
    [Date.UTC(2025, 11, 31, 23, 59, 59), '大脑神经元_20251231T235959.png'],
  ])('a picture taken at %d is named %s in UTC', (ms, name) => {
    expect(screenshotFileName(new Date(ms))).toBe(name);
  });
});
