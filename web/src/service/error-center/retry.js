// withRetry: a task tried again after growing waits, each failure noted as a warning.
import { sleep } from '../../lib/clock.js';
import { RETRY_DEFAULTS } from './constants.js';
import { recordError } from './log.js';

function messageOf(err) {
  return err && err.message ? err.message : String(err);
}

/**
 * Runs task up to retries + 1 times; resolves to its first success, else throws the last error.
 * @param {() => any} task
 * @param {{retries?: number, delay?: number, description?: string, onRetry?: (attempt: number, error: any) => void}} [options]
 */
export async function withRetry(task, options = {}) {
  const retries = Number.isInteger(options.retries) && options.retries >= 0 ? options.retries : RETRY_DEFAULTS.retries;
  let delay = Number.isFinite(options.delay) && options.delay >= 0 ? options.delay : RETRY_DEFAULTS.delay;
  const description = options.description || task?.name || '匿名函数';
  let lastError;
  for (let attempt = 1; attempt <= retries + 1; attempt++) {
    try {
      return await task();
    } catch (err) {
      lastError = err;
      if (attempt > retries) break;
      recordError({
        level: 'warn',
        source: 'retry',
        message: `${description} 第 ${attempt} 次失败, ${retries - attempt + 1} 次剩余`,
        detail: messageOf(err),
      });
      try {
        options.onRetry?.(attempt, err);
      } catch {
        /* a failing observer does not stop the retries */
      }
      await sleep(delay);
      delay = Math.round(delay * RETRY_DEFAULTS.growth);
    }
  }
  throw lastError;
}
