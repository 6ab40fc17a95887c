// Page tests against the real local service: each test gets its own service process on a free
// loopback port with an empty data folder, serving the built pages; the test's baseURL points
// at it. The process is stopped by its own pid (and can be stopped and started again on the
// same port to test a restart).
import { test as base, expect } from '@playwright/test';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const ROOT = resolve(import.meta.dirname, '..', '..');
export const SERVICE_BINARY = process.env.VELTRIX_SERVICE_BINARY || join(ROOT, 'build', 'server', 'veltrix-service');
// Built pages; set VELTRIX_E2E_PAGES to test a build kept apart from web/dist.
export const PAGES_DIR = process.env.VELTRIX_E2E_PAGES || join(ROOT, 'web', 'dist');
const READY_TIMEOUT_MS = 15000;

export class ServiceProcess {
  constructor(dataDir) {
    this.dataDir = dataDir;
    this.child = null;
    this.port = 0;
    this.log = [];
  }

  get url() {
    return `http://127.0.0.1:${this.port}`;
  }

  /** Starts the service (on the previous port when it ran before) and waits until it listens. */
  start() {
    if (this.child) return Promise.resolve(this);
    const args = ['--host', '127.0.0.1', '--port', String(this.port), '--data', this.dataDir, '--pages', PAGES_DIR, '--threads', '2'];
    const child = spawn(SERVICE_BINARY, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    this.child = child;
    return new Promise((resolveStart, reject) => {
      const timer = setTimeout(() => reject(new Error(`service did not start:\n${this.log.join('')}`)), READY_TIMEOUT_MS);
      const watch = (chunk) => {
        const text = chunk.toString();
        this.log.push(text);
        const m = /listening on http:\/\/127\.0\.0\.1:(\d+)/.exec(this.log.join(''));
        if (m && !this.ready) {
          this.ready = true;
          this.port = Number(m[1]);
          clearTimeout(timer);
          resolveStart(this);
        }
      };
      this.ready = false;
      child.stdout.on('data', watch);
      child.stderr.on('data', watch);
      child.once('exit', (code) => {
        clearTimeout(timer);
        if (!this.ready) reject(new Error(`service exited (${code}):\n${this.log.join('')}`));
      });
    });
  }

  /** Stops this process (by its pid) and waits for it to end. */
  async stop() {
    const child = this.child;
    if (!child) return;
    this.child = null;
    if (child.exitCode !== null) return;
    const ended = new Promise((r) => child.once('exit', r));
    process.kill(child.pid, 'SIGTERM');
    const timer = setTimeout(() => {
      if (child.exitCode === null) process.kill(child.pid, 'SIGKILL');
    }, 5000);
    await ended;
    clearTimeout(timer);
  }
}

export const test = base.extend({
  service: async ({}, use) => {
    if (!existsSync(SERVICE_BINARY)) throw new Error(`build the service first: ${SERVICE_BINARY}`);
    if (!existsSync(join(PAGES_DIR, 'app.html'))) throw new Error(`build the pages first: ${PAGES_DIR}`);
    const dataDir = mkdtempSync(join(tmpdir(), 'veltrix-accounts-'));
    const service = new ServiceProcess(dataDir);
    await service.start();
    await use(service);
    await service.stop();
    rmSync(dataDir, { recursive: true, force: true });
  },
  baseURL: async ({ service }, use) => {
    await use(service.url);
  },
});

export { expect };
