// Builds the native reference with g++ -O2, runs it and the Node benchmark in
// alternating rounds, and prints each round plus a summary with the JS / C++ ratios
// (best round of each, so a busy machine disturbs the comparison less).
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [frames = '600', warmup = '60', rounds = '3'] = process.argv.slice(2);
const binary = join(mkdtempSync(join(tmpdir(), 'snn-bench-')), 'snn-reference');
execFileSync('g++', ['-O2', '-std=c++17', '-o', binary, join(here, 'reference.cpp')], { stdio: 'inherit' });

const runs = { js: [], cpp: [] };
for (let r = 0; r < Number(rounds); r++) {
  const js = JSON.parse(execFileSync(process.execPath, [join(here, 'bench.mjs'), frames, warmup], { encoding: 'utf8' }));
  const cpp = JSON.parse(execFileSync(binary, [frames, warmup], { encoding: 'utf8' }));
  runs.js.push(js);
  runs.cpp.push(cpp);
  console.log(`round ${r + 1}  js  ${JSON.stringify(js)}`);
  console.log(`round ${r + 1}  c++ ${JSON.stringify(cpp)}`);
}
const best = (list, key) => Math.min(...list.map((x) => x[key]));
const summary = {};
for (const key of ['initMs', 'medianMs', 'p95Ms', 'cpuMedianMs', 'cpuP95Ms']) {
  summary[key] = { js: best(runs.js, key), cpp: best(runs.cpp, key) };
  summary[key].ratio = +(summary[key].js / summary[key].cpp).toFixed(2);
}
summary.bandAnalysis8x1sMedianMs = best(runs.js, 'bandAnalysis8x1sMedianMs');
summary.goals = {
  'median <= 4 ms per 16 steps': summary.medianMs.js <= 4,
  'JS <= 2x C++ (median, wall)': summary.medianMs.ratio <= 2,
  'JS <= 2x C++ (median, CPU)': summary.cpuMedianMs.ratio <= 2,
};
console.log(JSON.stringify(summary, null, 2));
