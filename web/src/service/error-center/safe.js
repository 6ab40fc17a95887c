// Safe wrappers: a failure is recorded and the caller's default is used.
import { IMPORT_RETRY_DEFAULTS } from './constants.js';
import { recordError } from './log.js';
import { showToast } from './notices.js';
import { withRetry } from './retry.js';

function describe(task, options) {
  return options.description || (typeof task === 'function' && task.name) || '匿名函数';
}

function recordFailure(source, task, options, err) {
  recordError({
    level: options.logLevel || 'error',
    source,
    message: `${describe(task, options)} 执行失败`,
    detail: err && err.message ? err.message : String(err),
    stack: err?.stack || '',
  });
}

/**
 * Awaits task (a function or a promise). On failure records it and resolves to
 * options.defaultValue when the option is present, else rethrows.
 */
export async function safeAsync(task, options = {}) {
  try {
    return await (typeof task === 'function' ? task() : task);
  } catch (err) {
    recordFailure('safeAsync', task, options, err);
    if ('defaultValue' in options) return options.defaultValue;
    throw err;
  }
}

/** The same for plain work. */
export function safeSync(task, options = {}) {
  try {
    return task();
  } catch (err) {
    recordFailure('safeSync', task, options, err);
    if ('defaultValue' in options) return options.defaultValue;
    throw err;
  }
}

/** Loads a module with retries; null (with a record and a notice) when it never loads. */
export async function safeImport(loader, name, options = {}) {
  try {
    return await withRetry(loader, {
      retries: options.retries ?? IMPORT_RETRY_DEFAULTS.retries,
      delay: options.delay ?? IMPORT_RETRY_DEFAULTS.delay,
      description: `模块加载: ${name}`,
    });
  } catch (err) {
    recordError({
      level: 'error',
      source: 'safeImport',
      message: `模块 [${name}] 加载失败`,
      detail: err && err.message ? err.message : String(err),
      stack: err?.stack || '',
    });
    showToast(`模块加载失败: ${name}`, 'error');
    return null;
  }
}
