// The browser game's figures in headless Chromium, each beside the native build's from the same
// run and beside its goal:
//   - the download: every file the page loads, gzip-compressed (goal: at most 6 MB), for an
//     English page and for a German one, which also fetches the German art;
//   - the time from navigation to the first drawn title frame (native: the offscreen program's
//     start to its first frame and exit);
//   - the game scene's frame function with 100 coins in flight (goal: at most 2x the native
//     software-rendered frame of bench_game_render), and the page's frame interval, which adds
//     the browser's own drawing (in headless Chromium, the SwiftShader software rasteriser);
//   - the wasm heap after ten minutes of play at 8 taps a second (goal: at most 128 MB; native:
//     bench_memory's peak after the same play).
//
//   node bench/web/bench.mjs [SITE [NATIVE_BUILD]]   (defaults: build/web, build/release)
//
// CASH_BENCH_MINUTES shortens the play (the heap figure then says so). Needs tests/web's
// node_modules (scripts/web-test installs them) and a release build for the native figures.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const site = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const native = path.resolve(process.argv[3] || path.join(root, 'build/release'));
const minutes = Number(process.env.CASH_BENCH_MINUTES || 10);
const MB = 1024 * 1024;

function serve(folder) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error || !file.startsWith(folder + path.sep)) {
        response.writeHead(404).end();
        return;
      }
      const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function nativeFigures() {
  const figures = { startMs: null, frameMs: null, heapMB: null };
  const game = path.join(native, 'src/cash-clicker');
  if (fs.existsSync(game)) {
    const saves = fs.mkdtempSync('/tmp/cash-bench-');
    const runs = [];
    for (let i = 0; i < 5; i++) {
      const start = process.hrtime.bigint();
      execFileSync(game, ['--offscreen', '--mute', '--frames', '1', '--save-dir', saves], { stdio: 'ignore' });
      runs.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    fs.rmSync(saves, { recursive: true, force: true });
    figures.startMs = runs.sort((a, b) => a - b)[2];
  }
  // The native benchmarks end with a table of each measure beside its goal: read the figure there.
  const figure = (program, filter, measure) => {
    const file = path.join(native, 'bench', program);
    if (!fs.existsSync(file)) return null;
    const out = execFileSync(file, ['--benchmark_filter=' + filter], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    const line = out.split('\n').find((text) => text.startsWith(measure));
    const found = line && line.slice(measure.length).match(/([\d.]+)/);
    return found ? Number(found[1]) : null;
  };
  figures.frameMs = figure('bench_game_render', 'BM_SoftwareFrame/game$', 'software frame 960x640, 100 coins, game');
  figures.heapMB = figure('bench_memory', 'BM_PeakMemory/ten-minutes', 'peak memory after ten minutes of play');
  return figures;
}

function row(name, value, unit, goal, nativeValue) {
  const ratio = goal ? (value / goal).toFixed(2) : '';
  const nat = nativeValue === null || nativeValue === undefined ? 'n/a' : nativeValue.toFixed(2) + ' ' + unit;
  console.log(
    `${name.padEnd(44)} ${(value.toFixed(2) + ' ' + unit).padStart(12)}   native ${nat.padStart(12)}   ` +
      (goal ? `goal <= ${goal.toFixed(2)} ${unit}   ratio ${ratio}` : '')
  );
}

async function main() {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // A minute of play is one call.
    protocolTimeout: 5 * 60 * 1000,
    args: [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--mute-audio',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
    ],
  });
  try {
    // A page of its own context whose browser speaks these languages, up to its title; and what
    // it loaded, gzip-compressed.
    const open = async (context, languages) => {
      const page = await context.newPage();
      await page.setViewport({ width: 960, height: 640 });
      const loaded = new Set();
      page.on('response', (response) => loaded.add(new URL(response.url()).pathname));
      await page.evaluateOnNewDocument((list) => Object.defineProperty(navigator, 'languages', { get: () => list }), languages);
      await page.goto(base);
      await page.waitForFunction(() => window.cashClicker && window.cashClicker.titleAt !== undefined, {
        timeout: 60000,
      });
      let bytes = 0;
      for (const name of loaded) {
        const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
        if (fs.existsSync(file)) bytes += zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
      }
      return { page, bytes };
    };
    const germanContext = await browser.createBrowserContext();
    const germanDownload = (await open(germanContext, ['de-DE', 'de'])).bytes;
    await germanContext.close();
    const english = await open(await browser.createBrowserContext(), ['en-US', 'en']);
    const page = english.page;
    const download = english.bytes;
    const startMs = await page.evaluate(() => window.cashClicker.titleAt);

    // The game scene, 100 coins in flight, frames of the page's own pace.
    const run = (text) => page.evaluate((t) => window.cashClicker.runScript(t), text);
    let result = await run('tap 480 50\nwait 1\nexpect-scene game');
    if (!result.passed) throw new Error(result.message);
    await page.evaluate(() => window.cashClicker.benchCoins(100));
    await run('wait 1');
    await page.evaluate(() => window.cashClicker.benchCoins(100));
    const timedFrom = Date.now();
    await run('wait 4');
    const frames = await page.evaluate(() => window.cashClicker.benchFrames());
    // The page's own pace: what the browser's drawing (SwiftShader here, a GPU elsewhere) adds.
    const intervalMs = (Date.now() - timedFrom) / Math.max(1, frames.frames);
    await page.evaluate(() => window.cashClicker.benchCoins(0));

    // Ten minutes of play at 8 taps a second, in real time, a minute a script.
    for (let left = minutes; left > 0; left -= 1) {
      const taps = Math.round(Math.min(1, left) * 60 * 8);
      const script = Array.from({ length: taps }, () => 'tap 480 150\nwait 0.1').join('\n');
      result = await page.evaluate((t) => window.cashClicker.runScript(t), script);
      if (!result.passed) throw new Error(result.message);
    }
    const heap = await page.evaluate(() => window.cashClicker.heapBytes());

    const nat = nativeFigures();
    console.log(`browser: Chromium headless (SwiftShader WebGL); native: ${native}`);
    row('download, gzip, every file the page loads', download / MB, 'MB', 6, null);
    row('the same, a German page (German art)', germanDownload / MB, 'MB', 6, null);
    row('navigation to first title frame', startMs, 'ms', null, nat.startMs);
    row(`game frame function, 100 coins (${frames.frames} frames)`, frames.meanMs, 'ms', nat.frameMs ? 2 * nat.frameMs : null, nat.frameMs);
    row('page frame interval, 100 coins (drawing included)', intervalMs, 'ms', null, nat.frameMs);
    row(`wasm heap after ${minutes} min at 8 taps/s`, heap / MB, 'MB', 128, nat.heapMB);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
