// The browser game as a web app, in Debian's Chromium, headless: installable (the browser's own
// check), playable with the server gone, replaced by a new build at the next start with the save
// kept, the settings board's export and import through the clipboard, sharing, and a phone held
// upright or turned. Screenshots go to build/web-tests/.
//
//   node tests/web/pwa.mjs [SITE [SHOTS]]     (scripts/web-test runs it after run.mjs)
//
// Each test serves its own copy of the site on its own port (its own origin, so its own service
// worker, caches and save), on 127.0.0.1 only.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  DESKTOP,
  LANDSCAPE,
  MACHINE,
  PORTRAIT,
  buttons,
  check,
  launchBrowser,
  listen,
  middle,
  money,
  pageTools,
  runTests,
  shooter,
  sleep,
  withTimeout,
} from './harness.mjs';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const shots = path.resolve(process.argv[3] || path.join(here, '../../build/web-tests'));
const TEST_SECONDS = 120;
const READY_SECONDS = 40;


const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// A server of one folder, which a test may point at another folder or stop, as a host going away.
async function serve(folder) {
  const state = { folder, paths: [], posts: 0 };
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    state.paths.push(name);
    if (request.method !== 'GET') state.posts++;
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(state.folder, path.normalize(name));
    if (!file.startsWith(state.folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  state.base = `http://127.0.0.1:${server.address().port}`;
  state.stop = () =>
    new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
  return state;
}

// A copy of the built site that a test may change.
function copySite(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `cash-pwa-${name}-`));
  fs.cpSync(site, folder, { recursive: true });
  return folder;
}
const temporary = [];

const consoleLines = [];
const { waitReady, play } = pageTools(READY_SECONDS, TEST_SECONDS);
const shot = shooter(shots);
async function openGame(context, url, viewport, before) {
  const page = await context.newPage();
  listen(page, consoleLines);
  if (before) await before(page);
  await page.setViewport(viewport);
  await page.goto(url);
  await waitReady(page);
  return page;
}

async function button(page, text) {
  const found = (await buttons(page)).find((box) => box.text === text);
  check(found, `no button "${text}" among ${JSON.stringify((await buttons(page)).map((box) => box.text))}`);
  return found;
}
async function press(page, box) {
  const at = middle(box);
  await page.mouse.click(at.x, at.y);
  await play(page, 'wait 0.4');
}
// The title's big button, then some money from the machine.
async function startAndEarn(page, taps) {
  const start = (await buttons(page)).reduce((a, b) => (b.width > a.width ? b : a));
  await press(page, start);
  await play(page, 'wait 0.4\nexpect-scene game');
  const at = await page.evaluate((p) => window.cashClicker.designPoint(p.x, p.y), MACHINE);
  for (let i = 0; i < taps; i++) {
    await page.mouse.click(at.x, at.y);
    await sleep(60);
  }
  await play(page, 'wait 0.3');
  return BigInt(await money(page));
}
// The worker of this build controls the page, and its cache holds every file.
async function offlineReady(page) {
  await withTimeout(
    page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 100));
    }),
    READY_SECONDS,
    'service worker'
  );
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('cash-clicker-'));
    const cache = names.length === 1 ? await caches.open(names[0]) : null;
    const files = cache ? (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)) : [];
    return { names, files, build: window.cashSettings.build };
  });
}
async function continueAndCheck(page, atLeast) {
  await play(page, 'expect-text Continue game');
  const start = (await buttons(page)).reduce((a, b) => (b.width > a.width ? b : a));
  await press(page, start);
  await play(page, `wait 0.4\nexpect-scene game\nexpect-money >= ${atLeast}`);
}

const tests = [
  [
    'the manifest and service worker make the page installable, by the browser\'s own check',
    async (browser) => {
      const server = await serve(site);
      // Not a fresh context: the browser never offers to install from an incognito one. The port,
      // and so the origin, is this test's alone.
      const context = browser.defaultBrowserContext();
      let page = null;
      try {
        page = await openGame(context, server.base + '/', DESKTOP);
        const offline = await offlineReady(page);
        const expected = ['index.html', 'game.js', 'game.wasm', 'game.data', 'app.js', 'words.js', 'settings.js', 'sw.js'];
        for (const file of expected.filter((name) => name !== 'sw.js'))
          check(offline.files.includes(file), `the cache lacks ${file}: ${offline.files}`);
        // No language's art is kept before it is played, and this English page played none.
        check(!offline.files.some((name) => name.startsWith('art-')), `an English page's cache holds ${offline.files}`);
        check(offline.names[0] === 'cash-clicker-' + offline.build, `the cache ${offline.names} is not this build's`);

        const cdp = await page.createCDPSession();
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        check(installabilityErrors.length === 0, 'not installable: ' + JSON.stringify(installabilityErrors));
        const { url, errors } = await cdp.send('Page.getAppManifest');
        check(url.endsWith('/manifest.webmanifest') && errors.length === 0, `manifest ${url}: ${JSON.stringify(errors)}`);

        const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
        check(manifest.display === 'fullscreen' && manifest.display_override.includes('standalone'), 'display');
        check(manifest.orientation === 'landscape', 'orientation');
        // Each icon is a picture of the size it claims, the maskable one filled to its edges.
        for (const icon of manifest.icons.filter((entry) => entry.type === 'image/png')) {
          const picture = decodePng(fs.readFileSync(path.join(site, icon.src)));
          check(`${picture.width}x${picture.height}` === icon.sizes, `${icon.src} is ${picture.width}x${picture.height}`);
          if (icon.purpose === 'maskable') {
            const corner = picture.pixel(0, 0);
            check(corner.join() === [0x3f, 0xa9, 0xf5].join(), `the maskable icon's corner is ${corner}`);
          }
        }
        check(manifest.icons.some((icon) => icon.purpose === 'maskable'), 'no maskable icon');
      } finally {
        if (page) await page.close();
        await server.stop();
      }
    },
  ],
  [
    'with the server gone the game starts again with its save',
    async (browser) => {
      const server = await serve(copySite('offline'));
      temporary.push(server.folder);
      const context = await browser.createBrowserContext();
      try {
        const page = await openGame(context, server.base + '/', DESKTOP);
        await offlineReady(page);
        const held = await startAndEarn(page, 5);
        check(held >= 5n, `five taps made ${held}`);
        // The analytics log is kept beside the saves in the browser's storage, and nothing but the
        // site's own files was ever asked of the server.
        await page.evaluate(() => window.cashClicker.saved());
        const analytics = await page.evaluate(
          () =>
            new Promise((resolve, reject) => {
              const open = indexedDB.open('/save');
              open.onerror = () => reject(open.error);
              open.onsuccess = () => {
                const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/analytics.jsonl');
                get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
              };
            })
        );
        check(analytics.includes('"op":"startSession"'), 'no analytics in the browser\'s storage: ' + analytics);
        const served = new Set(fs.readdirSync(site).map((file) => '/' + file).concat(['/']));
        const asked = server.paths.filter((name) => !served.has(name));
        check(asked.length === 0 && server.posts === 0, `the page asked for ${asked} (${server.posts} posts)`);
        await server.stop();
        await page.reload();
        await waitReady(page);
        await continueAndCheck(page, held);
        const gone = await page.evaluate(() => fetch('sw.js', { cache: 'no-store' }).then(() => 'answered', () => 'gone'));
        check(gone === 'gone', 'the server still answers');
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ],
  [
    'a new build served over the old one takes over at the next start, and the money is kept',
    async (browser) => {
      const oldSite = copySite('old');
      const newSite = copySite('new');
      temporary.push(oldSite, newSite);
      // A new build as the build makes one: other files, so another name for its cache.
      const oldBuild = /build: '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(site, 'settings.js'), 'utf8'))[1];
      const newBuild = 'feedc0de' + oldBuild.slice(8);
      for (const file of ['sw.js', 'settings.js']) {
        const text = fs.readFileSync(path.join(newSite, file), 'utf8');
        fs.writeFileSync(path.join(newSite, file), text.split(oldBuild).join(newBuild));
      }
      const index = path.join(newSite, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</head>', `<meta name="cash-build" content="${newBuild}">\n</head>`));

      const server = await serve(oldSite);
      const context = await browser.createBrowserContext();
      try {
        const page = await openGame(context, server.base + '/', DESKTOP);
        check((await offlineReady(page)).build === oldBuild, 'the first start is not the old build');
        const held = await startAndEarn(page, 4);
        server.folder = newSite;
        await page.reload();
        await waitReady(page);
        const now = await offlineReady(page);
        check(now.build === newBuild, `the start after the new build plays build ${now.build}`);
        check(now.names.length === 1 && now.names[0] === 'cash-clicker-' + newBuild, `caches now: ${now.names}`);
        const marked = await page.evaluate(() => (document.querySelector('meta[name=cash-build]') || {}).content);
        check(marked === newBuild, 'the page is not the new build\'s');
        await continueAndCheck(page, held);
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ],
  [
    'the art of a language played is kept for offline play, and a new build fetches it again',
    async (browser) => {
      const oldSite = copySite('art-old');
      const newSite = copySite('art-new');
      temporary.push(oldSite, newSite);
      const oldBuild = /build: '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(site, 'settings.js'), 'utf8'))[1];
      const newBuild = 'a11a5e00' + oldBuild.slice(8);
      for (const file of ['sw.js', 'settings.js']) {
        const text = fs.readFileSync(path.join(newSite, file), 'utf8');
        fs.writeFileSync(path.join(newSite, file), text.split(oldBuild).join(newBuild));
      }
      const server = await serve(oldSite);
      const context = await browser.createBrowserContext();
      const packs = [];
      const german = (page) => {
        page.on('request', (request) => {
          const name = new URL(request.url()).pathname;
          if (name.startsWith('/art-')) packs.push(name.slice(1));
        });
        return page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['de-AT', 'de'] }));
      };
      const artOf = (page) => page.evaluate(() => window.cashClicker.titleArt.variant);
      try {
        const page = await openGame(context, server.base + '/', DESKTOP, german);
        check((await artOf(page)) === 'de', 'the first start is not German');
        // Kept on the first visit, before the worker controlled the page, and only German.
        let kept = (await offlineReady(page)).files.filter((name) => name.startsWith('art-'));
        check(kept.join() === 'art-de.pack' && packs.join() === 'art-de.pack', `kept ${kept}, fetched ${packs}`);

        // The new build's worker brings the German art into its cache as it installs: the page
        // finds it there.
        server.folder = newSite;
        packs.length = 0;
        await page.reload();
        await waitReady(page);
        const now = await offlineReady(page);
        check(now.build === newBuild && now.names.length === 1, `the new build did not take over: ${now.names}`);
        kept = now.files.filter((name) => name.startsWith('art-'));
        check(kept.join() === 'art-de.pack', `the new build's cache keeps ${kept}`);
        check(packs.length === 0, `the page fetched ${packs} itself`);
        check((await artOf(page)) === 'de', 'the new build starts without the German art');

        await server.stop();
        await page.reload();
        await waitReady(page);
        check((await artOf(page)) === 'de', 'offline, the German art is gone');
        await shot(page, 'offline-german-title');
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ],
  [
    'export then import through the page restores the money',
    async (browser) => {
      const server = await serve(site);
      const context = await browser.createBrowserContext();
      await context.overridePermissions(server.base, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      try {
        const page = await openGame(context, server.base + '/', DESKTOP);
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cash-pwa-download-'));
        temporary.push(folder);
        const downloads = await browser.target().createCDPSession();
        await downloads.send('Browser.setDownloadBehavior', {
          behavior: 'allow',
          downloadPath: folder,
          browserContextId: context.id,
        });
        check((await startAndEarn(page, 6)) >= 6n, 'six taps made no money');
        // The pause button is the top-left one; then Option, Settings, Export.
        const pause = (await buttons(page)).reduce((a, b) => (b.x + b.y < a.x + a.y ? b : a));
        await press(page, pause);
        const pauseMenu = await buttons(page);
        await press(page, await button(page, 'Option'));
        const options = await buttons(page);
        await press(page, await button(page, 'Settings'));
        const board = await buttons(page);
        await press(page, await button(page, 'Export'));
        await play(page, 'expect-text Copied to the clipboard and offered as cash-clicker-export.txt.');
        const text = await page.evaluate(() => navigator.clipboard.readText());
        check(text.startsWith('CASHCLICKER-SAVE-'), 'the clipboard holds ' + text.slice(0, 40));
        const file = path.join(folder, 'cash-clicker-export.txt');
        for (let i = 0; i < 50 && !fs.existsSync(file); i++) await sleep(100);
        check(fs.existsSync(file) && fs.readFileSync(file, 'utf8') === text + '\n', 'no download with the same text');

        // Back to play (settings, options, pause menu) and on, so the import has something to undo.
        const exported = BigInt(await money(page));
        // A board's close button: the picture (no caption) it brought, furthest to the top right.
        const closeOf = (shown, under) =>
          shown
            .filter((box) => !box.text && !under.some((old) => old.x === box.x && old.y === box.y))
            .reduce((a, b) => (b.x - b.y > a.x - a.y ? b : a));
        await press(page, closeOf(board, options));
        await press(page, closeOf(options, pauseMenu));
        await press(page, await button(page, 'Continue game'));
        for (let i = 0; i < 4; i++) await play(page, 'key space\nwait 0.1');
        const later = BigInt(await money(page));
        check(later > exported, `play after the export made ${later} of ${exported}`);
        await press(page, pause);
        await press(page, await button(page, 'Option'));
        await press(page, await button(page, 'Settings'));
        await page.evaluate(() => navigator.clipboard.writeText('not a save at all'));
        await press(page, await button(page, 'Import'));
        await page.waitForSelector('#chooser:not([hidden])', { timeout: 5000 });
        await shot(page, 'import-chooser');
        await page.click('#chooser button:nth-of-type(1)');
        await play(page, 'wait 0.3\nexpect-text This text is not a Cash Clicker save. Nothing was changed.');

        await page.evaluate((save) => navigator.clipboard.writeText(save), text);
        const before = await buttons(page);
        await press(page, await button(page, 'Import'));
        await page.click('#chooser button:nth-of-type(1)');
        await play(page, 'wait 0.3');
        // The confirmation's OK: the left of the two buttons it brings.
        const added = (await buttons(page)).filter((box) => !before.some((old) => old.x === box.x && old.y === box.y));
        check(added.length === 2, 'the confirmation brought ' + JSON.stringify(added));
        await shot(page, 'import-confirm');
        const ok = added.reduce((a, b) => (b.x < a.x ? b : a));
        await page.mouse.click(middle(ok).x, middle(ok).y);
        // The game starts again inside the page, on the imported save.
        await play(page, 'wait 0.5\nexpect-scene home');
        await continueAndCheck(page, exported);
        check(BigInt(await money(page)) === exported, `the import gave ${await money(page)}, not ${exported}`);
        // And the imported save is what the page's storage keeps: a reload plays it too.
        await page.reload();
        await waitReady(page);
        await continueAndCheck(page, exported);
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ],
  ...[
    ['without Web Share the share button copies the line to the clipboard and says so', false],
    ['with Web Share the share button shares the line', true],
  ].map(([name, webShare]) => [
    name,
    async (browser) => {
      const server = await serve(site);
      const context = await browser.createBrowserContext();
      await context.overridePermissions(server.base, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      try {
        const page = await openGame(context, server.base + '/', LANDSCAPE, (fresh) =>
          fresh.evaluateOnNewDocument((has) => {
            window.shared = [];
            if (has) navigator.share = (data) => (window.shared.push(data.text), Promise.resolve());
            else delete Navigator.prototype.share;
          }, webShare)
        );
        // With no game page set, the title has the share button and Start, no rate button.
        const title = await buttons(page);
        check(title.length === 2, 'the title offers ' + JSON.stringify(title));
        const share = title.reduce((a, b) => (b.x < a.x ? b : a));
        await page.touchscreen.tap(middle(share).x, middle(share).y);
        await play(page, 'wait 0.3');
        const line = 'I have earned $ 0 in Cash Clicker!';
        if (webShare) {
          check((await page.evaluate(() => window.shared)).join() === line, 'shared: ' + (await page.evaluate(() => window.shared)));
        } else {
          check((await page.evaluate(() => navigator.clipboard.readText())) === line, 'the clipboard lacks the line');
          const notice = await page.$eval('#toast', (node) => [node.hidden, node.textContent]);
          check(!notice[0] && notice[1] === 'Copied to the clipboard: ' + line, 'the notice says ' + notice[1]);
          await shot(page, 'phone-landscape-share-notice');
        }
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ]),
  [
    'with the game\'s page set, the rate button opens it in a new tab',
    async (browser) => {
      const folder = copySite('home');
      temporary.push(folder);
      const settingsFile = path.join(folder, 'settings.js');
      fs.writeFileSync(settingsFile, fs.readFileSync(settingsFile, 'utf8').replace("homeUrl: ''", "homeUrl: 'http://127.0.0.1:9/cash'"));
      const server = await serve(folder);
      const context = await browser.createBrowserContext();
      try {
        const page = await openGame(context, server.base + '/', DESKTOP);
        const title = await buttons(page);
        check(title.length === 3, 'the title offers ' + JSON.stringify(title));
        const rate = title.reduce((a, b) => (b.x > a.x ? b : a));
        const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
        await page.mouse.click(middle(rate).x, middle(rate).y);
        const target = await withTimeout(opened, 10, 'new tab');
        check(target.url().startsWith('http://127.0.0.1:9/cash'), 'the tab opened ' + target.url());
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ],
  [
    'a canvas kept clear of a notch is drawn at its own size, with every button inside it',
    async (browser) => {
      const server = await serve(site);
      const context = await browser.createBrowserContext();
      // Headless Chromium reports no safe areas, so the insets a notched phone in landscape gives
      // env(safe-area-inset-*) are laid on as the page's stylesheet would apply them.
      const inset = { left: 47, right: 47, bottom: 21 };
      try {
        const page = await openGame(context, server.base + '/', LANDSCAPE, (fresh) =>
          fresh.evaluateOnNewDocument((i) => {
            document.addEventListener('DOMContentLoaded', () => {
              const style = document.createElement('style');
              style.textContent = `#canvas { left: ${i.left}px; width: calc(100% - ${i.left + i.right}px); height: calc(100% - ${i.bottom}px); }`;
              document.head.appendChild(style);
            });
          }, inset)
        );
        const width = LANDSCAPE.width - inset.left - inset.right;
        const height = LANDSCAPE.height - inset.bottom;
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        check(canvas[0] === width * 3 && canvas[1] === height * 3, `the canvas has ${canvas} pixels for ${width}x${height}`);
        for (const box of await buttons(page)) {
          const x = box.x + inset.left;
          check(x >= inset.left - 0.5 && x + box.width <= inset.left + width + 0.5, `a button at ${JSON.stringify(box)} is under the notch`);
          check(box.y + box.height <= height + 0.5, `a button at ${JSON.stringify(box)} is under the rounded corner`);
        }
        await shot(page, 'phone-landscape-notch');
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ],
  [
    'a phone held upright is asked to turn, the game waits behind, and turning keeps the open board',
    async (browser) => {
      const server = await serve(site);
      const context = await browser.createBrowserContext();
      try {
        const page = await openGame(context, server.base + '/', LANDSCAPE, (fresh) =>
          fresh.evaluateOnNewDocument(() => {
            window.locks = [];
            ScreenOrientation.prototype.lock = (to) => (window.locks.push(to), Promise.resolve());
          })
        );
        // Not installed: landscape is asked for once the page goes fullscreen.
        check((await page.evaluate(() => window.locks)).length === 0, 'locked before fullscreen');
        await page.tap('#fullscreen');
        // The lock follows the fullscreenchange event, which comes a frame after the change.
        await page.waitForFunction(() => !!document.fullscreenElement && window.locks.length > 0, { timeout: 5000 });
        check((await page.evaluate(() => window.locks)).join() === 'landscape', 'locked to ' + (await page.evaluate(() => window.locks)));
        await page.evaluate(() => document.exitFullscreen());
        await startAndEarnByTouch(page);
        // The statistics board open, then the phone turned upright.
        const pause = (await buttons(page)).reduce((a, b) => (b.x + b.y < a.x + a.y ? b : a));
        await page.touchscreen.tap(middle(pause).x, middle(pause).y);
        await play(page, 'wait 0.4');
        const stats = await button(page, 'Statistics');
        await page.touchscreen.tap(middle(stats).x, middle(stats).y);
        await play(page, 'wait 0.4\nexpect-text GENERAL');
        await page.setViewport(PORTRAIT);
        await page.waitForSelector('#turn:not([hidden])', { timeout: 5000 });
        await page.waitForFunction(() => window.cashPage.isPausedForTurn(), { timeout: 5000 });
        const frames = await page.evaluate(() => window.cashClicker.benchFrames().frames);
        await sleep(500);
        check((await page.evaluate(() => window.cashClicker.benchFrames().frames)) === frames, 'frames ran behind the picture');
        await shot(page, 'phone-portrait-turn');
        // Turned back: the board is still open, the page filled again.
        await page.setViewport(LANDSCAPE);
        await page.waitForSelector('#turn[hidden]', { timeout: 5000 });
        await play(page, 'wait 0.4\nexpect-text GENERAL');
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        check(canvas[0] === LANDSCAPE.width * 3 && canvas[1] === LANDSCAPE.height * 3, `the canvas is ${canvas}`);
        await shot(page, 'phone-landscape-board-after-turn');
        // Upright again, the player chooses to play small: the board is there, at the phone's width.
        await page.setViewport(PORTRAIT);
        await page.waitForSelector('#turn:not([hidden])', { timeout: 5000 });
        await page.tap('#turn button');
        await page.waitForFunction(() => !document.getElementById('turn'), { timeout: 5000 });
        await play(page, 'wait 0.4\nexpect-text GENERAL');
        await shot(page, 'phone-portrait-small');
      } finally {
        await context.close();
        await server.stop();
      }
    },
  ],
];

async function startAndEarnByTouch(page) {
  const start = (await buttons(page)).reduce((a, b) => (b.width > a.width ? b : a));
  await page.touchscreen.tap(middle(start).x, middle(start).y);
  await play(page, 'wait 0.6\nexpect-scene game');
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  check(fs.existsSync(path.join(site, 'sw.js')), `${site} holds no built web app: run scripts/web`);
  const browser = await launchBrowser();
  let failed = 0;
  try {
    failed = await runTests(browser, tests, TEST_SECONDS, consoleLines);
  } finally {
    await browser.close();
    for (const folder of temporary) fs.rmSync(folder, { recursive: true, force: true });
  }
  console.log(failed ? `${failed} web app test(s) failed` : 'all web app tests passed');
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
