import { defineConfig } from 'vite';
import { resolve } from 'node:path';
import { readdirSync } from 'node:fs';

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

function chunkFor(id) {
  if (id.includes('node_modules/three/')) return 'vendor-three';
  if (id.includes('node_modules/')) return 'vendor-libs';
  for (const [part, name] of FEATURE_CHUNKS) if (id.includes(part)) return name;
  return undefined;
}

export default defineConfig({
  base: '/',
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
        manualChunks: chunkFor,
      },
    },
  },
  test: {
    environment: 'happy-dom',
    include: ['test/**/*.test.js'],
    setupFiles: ['test/setup.js'],
  },
});
