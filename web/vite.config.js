import { defineConfig } from 'vite';
import { join, relative, resolve } from 'node:path';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';

// Every top-level .html file is a page of the table.
const pages = Object.fromEntries(
  readdirSync(import.meta.dirname)
    .filter((f) => f.endsWith('.html'))
    .map((f) => [f.replace(/\.html$/, ''), resolve(import.meta.dirname, f)]),
);

// Chunk names the page table lists: vendor-three, vendor-libs, and one mod-* per feature folder.
const FEATURE_CHUNKS = [
  ['/src/scene/', 'mod-3d-ext'],
  ['/src/sim/', 'mod-neural'],
  ['/src/clinic/pathology', 'mod-pathology'],
  ['/src/clinic/', 'mod-medical'],
  ['/src/mind/', 'mod-veltrix'],
  ['/src/sensing/', 'mod-bci'],
  ['/src/service/', 'mod-utils'],
  ['/src/social/', 'mod-social'],
];

// Vendor groups outrank feature groups, so three.js never rides along inside a feature chunk.
const CHUNK_GROUPS = [
  { name: 'vendor-three', test: /node_modules[\\/]three[\\/]/, priority: 30 },
  { name: 'vendor-libs', test: /node_modules[\\/]/, priority: 20 },
  ...FEATURE_CHUNKS.map(([part, name]) => ({ name, test: (id) => id.includes(part), priority: 10 })),
];

// The service worker's precache list, written into the built sw.js: every built file but
// the worker and its kit; files without a content hash in their name carry a revision.
const SW_OWN_FILES = new Set(['sw.js', 'sw-kit.js']);
const HASHED = /^assets\/.+-[A-Za-z0-9_-]{8}\.[a-z0-9]+$/;

function listFiles(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    return statSync(full).isDirectory() ? listFiles(full) : [full];
  });
}

function precacheList() {
  let outDir;
  return {
    name: 'veltrix-precache-list',
    apply: 'build',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    closeBundle() {
      const entries = listFiles(outDir)
        .map((file) => [file, relative(outDir, file).split('\\').join('/')])
        .filter(([, path]) => !SW_OWN_FILES.has(path) && !path.endsWith('.map'))
        .sort(([, a], [, b]) => a.localeCompare(b))
        .map(([file, path]) => ({
          url: `/${path}`,
          revision: HASHED.test(path) ? null : createHash('md5').update(readFileSync(file)).digest('hex'),
        }));
      const sw = join(outDir, 'sw.js');
      const source = readFileSync(sw, 'utf8');
      if (!source.includes('/* precache-list */ []')) throw new Error('sw.js has no precache-list marker');
      writeFileSync(sw, source.replace('/* precache-list */ []', JSON.stringify(entries)));
    },
  };
}

export default defineConfig({
  base: '/',
  plugins: [precacheList()],
  server: { port: 5173, strictPort: true },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    rollupOptions: {
      input: pages,
      output: {
        entryFileNames: 'assets/[name]-[hash].js',
        chunkFileNames: 'assets/[name]-[hash].js',
        assetFileNames: 'assets/[name]-[hash][extname]',
        codeSplitting: { groups: CHUNK_GROUPS },
      },
    },
  },
  test: {
    environment: 'happy-dom',
    include: ['test/**/*.test.js'],
    setupFiles: ['test/setup.js'],
  },
});
