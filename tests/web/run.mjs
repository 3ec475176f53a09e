// The browser game (build/web) in Debian's Chromium, headless, driven through the DevTools
// protocol with the browser's own mouse, touch and key events; scripts of the --script language
// check what the game holds. Screenshots go to build/web-tests/.
//
//   node tests/web/run.mjs [SITE [SHOTS]]     (scripts/test's web step runs it)
//
// CHROMIUM names another browser binary; CASH_WEB_TESTS picks tests by a part of their names.
import fs from 'node:fs';
import http from 'node:http';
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
  withTimeout,
} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const shots = path.resolve(process.argv[3] || path.join(here, '../../build/web-tests'));
const TEST_SECONDS = 90;
const READY_SECONDS = 30;

// The machine's middle in design points, where the desktop's own scripts tap it.

// --- The page's server: build/web on 127.0.0.1, nothing else. ---
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain',
};
function serve(folder) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let base = '';
const consoleLines = [];
const { waitReady, play } = pageTools(READY_SECONDS, TEST_SECONDS);
const shot = shooter(shots);

async function openGame(context, viewport, query = '') {
  const page = await context.newPage();
  listen(page, consoleLines);
  // An upright phone plays small here, as its player may choose; pwa.mjs tests the turn picture.
  if (viewport.isMobile && viewport.height > viewport.width)
    await page.evaluateOnNewDocument(() => sessionStorage.setItem('cash-clicker-play-small', '1'));
  await page.setViewport(viewport);
  await page.goto(base + '/' + query);
  await waitReady(page);
  return page;
}

const designPoint = (page, point) => page.evaluate((p) => window.cashClicker.designPoint(p.x, p.y), point);
// The title's big button: Start or Continue.
const startButton = async (page) => (await buttons(page)).reduce((a, b) => (b.width > a.width ? b : a));

// Colours that are not the game's: the page behind the canvas, and a canvas left black.
function isBand([r, g, b]) {
  const page = Math.abs(r - 0x1d) + Math.abs(g - 0x24) + Math.abs(b - 0x33) < 12;
  return page || r + g + b < 12;
}
// No row or column at the picture's edges is all page or all black.
function checkFilled(picture, name) {
  const lines = [
    ['top row', (i) => picture.pixel(i, 0), picture.width],
    ['bottom row', (i) => picture.pixel(i, picture.height - 1), picture.width],
    ['left column', (i) => picture.pixel(0, i), picture.height],
    ['right column', (i) => picture.pixel(picture.width - 1, i), picture.height],
  ];
  for (const [where, at, count] of lines) {
    let band = 0;
    for (let i = 0; i < count; i++) if (isBand(at(i))) band++;
    check(band < count * 0.5, `${name}: the ${where} is a band (${band} of ${count} pixels)`);
  }
}

async function checkButtonsInside(page, viewport, name) {
  const boxes = await buttons(page);
  check(boxes.length > 0, `${name}: no buttons`);
  for (const box of boxes) {
    const inside =
      box.x >= -0.5 &&
      box.y >= -0.5 &&
      box.x + box.width <= viewport.width + 0.5 &&
      box.y + box.height <= viewport.height + 0.5;
    check(inside, `${name}: a button at ${JSON.stringify(box)} is not inside ${viewport.width}x${viewport.height}`);
  }
  // The page's fullscreen button, where it shows, covers none of the game's.
  const own = await page.$eval('#fullscreen', (node) => (node.hidden ? null : node.getBoundingClientRect().toJSON()));
  if (!own) return;
  for (const box of boxes) {
    const apart =
      box.x >= own.right || box.x + box.width <= own.left || box.y >= own.bottom || box.y + box.height <= own.top;
    check(apart, `${name}: the fullscreen button covers a button at ${JSON.stringify(box)}`);
  }
}

async function tapMachine(page, times, how) {
  const at = await designPoint(page, MACHINE);
  for (let i = 0; i < times; i++) {
    if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
    else await page.mouse.click(at.x, at.y);
    // Apart, as a player's taps are: each reaches its own frame.
    await new Promise((resolve) => setTimeout(resolve, 60));
  }
}

async function startByTouch(page) {
  const start = middle(await startButton(page));
  await page.touchscreen.tap(start.x, start.y);
  await play(page, 'wait 0.7\nexpect-scene game');
}

// A context whose pages find IndexedDB refused, as a private window or blocked site data do.
async function refuseStorage(page) {
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  });
}

// --- Each language's art, fetched for the language played. ---
// A page whose browser speaks these languages, best first, and the language packs it asks for.
async function openSpeaking(context, viewport, languages, options = {}) {
  const page = await context.newPage();
  const packs = [];
  listen(page, consoleLines);
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname;
    if (/^\/art-[a-z]+\.pack$/.test(name)) packs.push(name.slice(1));
  });
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
    Object.defineProperty(navigator, 'language', { get: () => list[0] });
  }, languages);
  if (viewport.isMobile && viewport.height > viewport.width)
    await page.evaluateOnNewDocument(() => sessionStorage.setItem('cash-clicker-play-small', '1'));
  // The art cannot be had, as on a connection that drops it.
  if (options.refuseArt) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setBlockedURLs', { urls: ['*/art-*.pack'] });
  }
  await page.setViewport(viewport);
  await page.goto(base + '/');
  await waitReady(page);
  return { page, packs };
}
const titleArt = (page) => page.evaluate(() => window.cashClicker.titleArt);
const languageArt = (page) => page.evaluate(() => window.cashClicker.languageArt());
// The settings board, from the game scene: the pause button (top left), Option, Settings.
async function openSettings(page) {
  const pause = (await buttons(page)).reduce((a, b) => (b.x + b.y < a.x + a.y ? b : a));
  for (const box of [pause, 'Option', 'Settings']) {
    const target = typeof box === 'string' ? (await buttons(page)).find((entry) => entry.text === box) : box;
    check(target, `no button "${box}" among ${JSON.stringify((await buttons(page)).map((entry) => entry.text))}`);
    const at = middle(target);
    await page.mouse.click(at.x, at.y);
    await play(page, 'wait 0.5');
  }
  await play(page, 'expect-board settings');
}

// --- The tests. ---
const tests = [
  [
    'the title screen draws, and Start and clicks on the machine raise the money',
    async (browser) => {
      const context = await browser.createBrowserContext();
      const page = await openGame(context, DESKTOP);
      await play(page, 'expect-scene home\nexpect-text Start game');
      checkFilled(await shot(page, 'desktop-title'), 'desktop title');
      const start = middle(await startButton(page));
      await page.mouse.click(start.x, start.y);
      await play(page, 'wait 0.7\nexpect-scene game\nexpect-money == 0');
      await tapMachine(page, 5, 'mouse');
      await play(page, 'wait 0.2\nexpect-money >= 5');
      // The desktop's keys: Space taps the machine.
      const before = BigInt(await money(page));
      await page.keyboard.press('Space');
      await play(page, 'wait 0.2');
      check(BigInt(await money(page)) > before, 'Space did not tap the machine');
      // F11 as on the desktop: the page goes fullscreen, and comes back.
      const fullscreen = () => page.evaluate(() => !!document.fullscreenElement);
      await page.keyboard.press('F11');
      await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
      await page.keyboard.press('F11');
      await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
      check(!(await fullscreen()), 'F11 did not leave fullscreen');
      checkFilled(await shot(page, 'desktop-game'), 'desktop game');
      // The window changes size (a phone turned, a window dragged): the canvas follows it.
      await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 2 });
      await page.waitForFunction(() => Module.canvas.width === 2560 && Module.canvas.height === 1440, {
        timeout: 5000,
      });
      await play(page, 'wait 0.3');
      checkFilled(await shot(page, 'desktop-resized'), 'resized game');
      await checkButtonsInside(page, { width: 1280, height: 720 }, 'resized game');
      const resizedBefore = BigInt(await money(page));
      await tapMachine(page, 1, 'mouse');
      await play(page, 'wait 0.2');
      check(BigInt(await money(page)) > resizedBefore, 'a click on the machine missed it after the resize');
      await context.close();
    },
  ],
  [
    "a page fetches only its language's art, the start language's before the first frame",
    async (browser) => {
      const cases = [
        { languages: ['de-DE', 'de', 'en'], viewport: { width: 1280, height: 800, deviceScaleFactor: 1 }, variant: 'de', packs: ['art-de.pack'] },
        { languages: ['it-IT', 'en-GB', 'ru'], viewport: DESKTOP, variant: '', packs: [] },
        { languages: ['ru-RU'], viewport: PORTRAIT, variant: 'ru', packs: ['art-ru.pack'] },
      ];
      for (const c of cases) {
        const context = await browser.createBrowserContext();
        const opened = await openSpeaking(context, c.viewport, c.languages);
        const first = await titleArt(opened.page);
        const where = `${c.languages}: `;
        check(first && first.variant === c.variant, where + `the first title frame shows art ${JSON.stringify(first)}`);
        check((first.sprites > 0) === (c.variant !== ''), where + `${first.sprites} sprites of a language's art at the title`);
        check(opened.packs.join() === c.packs.join(), where + `the page fetched ${opened.packs}`);
        await shot(opened.page, `language-title-${c.variant || 'en'}-${c.viewport.width}x${c.viewport.height}`);
        // The game scene, where most of the painted words are.
        const start = middle(await startButton(opened.page));
        await opened.page.mouse.click(start.x, start.y);
        await play(opened.page, 'wait 0.7\nexpect-scene game');
        const inGame = await languageArt(opened.page);
        check(inGame.variant === c.variant && (inGame.sprites > 0) === (c.variant !== ''), where + `the game shows ${JSON.stringify(inGame)}`);
        await shot(opened.page, `language-game-${c.variant || 'en'}-${c.viewport.width}x${c.viewport.height}`);
        check(opened.packs.join() === c.packs.join(), where + `the page fetched ${opened.packs} by the game scene`);
        await context.close();
      }
      // The art cannot be fetched: the game starts and plays with the English art, and says so once.
      const context = await browser.createBrowserContext();
      consoleLines.length = 0;
      const refused = await openSpeaking(context, DESKTOP, ['de'], { refuseArt: true });
      check((await titleArt(refused.page)).variant === '', 'art shown without its file');
      await play(refused.page, 'expect-text Spiel starten');
      const start = middle(await startButton(refused.page));
      await refused.page.mouse.click(start.x, start.y);
      await play(refused.page, 'wait 0.7\nexpect-scene game');
      const said = consoleLines.filter((line) => line.includes('no art for the language de'));
      check(said.length === 1, `the missing art was logged ${said.length} times`);
      await context.close();
    },
  ],
  [
    'a language chosen on the settings board brings its art, and the next start begins in it',
    async (browser) => {
      const context = await browser.createBrowserContext();
      const opened = await openSpeaking(context, DESKTOP, ['en-US']);
      const page = opened.page;
      check(opened.packs.length === 0, `an English page fetched ${opened.packs}`);
      const start = middle(await startButton(page));
      await page.mouse.click(start.x, start.y);
      await play(page, 'wait 0.7\nexpect-scene game');
      await openSettings(page);
      const russian = (await buttons(page)).find((box) => box.text === 'Русский');
      check(russian, 'no button for Russian');
      const at = middle(russian);
      await page.mouse.click(at.x, at.y);
      await page.waitForFunction(() => window.cashClicker.languageArt().variant === 'ru', { timeout: 20000 });
      await play(page, 'wait 0.5\nexpect-board settings');
      const shown = await languageArt(page);
      check(shown.sprites > 0, `the settings board shows ${JSON.stringify(shown)}`);
      check(opened.packs.join() === 'art-ru.pack', `the page fetched ${opened.packs}`);
      await shot(page, 'language-switched-ru');
      // Back to English needs nothing more; then German, fetched in its turn.
      const deutsch = (await buttons(page)).find((box) => box.text === 'Deutsch');
      check(deutsch, 'no button for German');
      const there = middle(deutsch);
      await page.mouse.click(there.x, there.y);
      await page.waitForFunction(() => window.cashClicker.languageArt().variant === 'de', { timeout: 20000 });
      check(opened.packs.join() === 'art-ru.pack,art-de.pack', `the page fetched ${opened.packs}`);
      await page.evaluate(() => window.cashClicker.saved());
      opened.packs.length = 0;
      await page.reload();
      await waitReady(page);
      check((await titleArt(page)).variant === 'de', `the next start begins in ${JSON.stringify(await titleArt(page))}`);
      // From the cache the page keeps them in for offline play, which holds the two played.
      check(opened.packs.every((name) => name === 'art-de.pack'), `the next start fetched ${opened.packs}`);
      const kept = await page.evaluate(async () => {
        const cache = await caches.open('cash-clicker-' + window.cashSettings.build);
        return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).filter((name) => name.startsWith('art-'));
      });
      check(kept.sort().join() === 'art-de.pack,art-ru.pack', `the cache keeps ${kept}`);
      // A page that kept no word of the last language (an older build's) starts the game in the
      // saved choice all the same; its art comes after the start, and the title is made again in it.
      await page.evaluate(() => localStorage.removeItem('cash-clicker-language'));
      await page.reload();
      await waitReady(page);
      await page.waitForFunction(
        () => {
          const shown = window.cashClicker.languageArt();
          return shown.variant === 'de' && shown.sprites > 0;
        },
        { timeout: 20000 }
      );
      await play(page, 'expect-scene home\nexpect-text Weiterspielen');
      await shot(page, 'language-title-late-de');
      await context.close();
    },
  ],
  [
    'touches start the game and raise the money, several fingers at once',
    async (browser) => {
      const context = await browser.createBrowserContext();
      const page = await openGame(context, PORTRAIT);
      await startByTouch(page);
      await tapMachine(page, 4, 'touch');
      await play(page, 'wait 0.2\nexpect-money >= 4');
      // Two fingers down together on the machine, lifted together: two taps, no more.
      const at = await designPoint(page, MACHINE);
      const before = BigInt(await money(page));
      const cdp = await page.createCDPSession();
      const fingers = [
        { x: at.x - 20, y: at.y, id: 1 },
        { x: at.x + 20, y: at.y, id: 2 },
      ];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await play(page, 'wait 0.3');
      const gained = BigInt(await money(page)) - before;
      const perTap = BigInt(await money(page)) / 6n;
      check(gained >= 2n, `two fingers made ${gained} of money, less than two taps`);
      check(gained <= 2n * (perTap + 5n), `two fingers made ${gained}, more than two taps`);
      // The page does not scroll or zoom under the fingers.
      const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
      check(scroll[0] === 0 && scroll[1] === 0 && scroll[2] === 1, `the page moved: ${scroll}`);
      await context.close();
    },
  ],
  [
    'with speech on, the live region says what the focus lands on',
    async (browser) => {
      const context = await browser.createBrowserContext();
      const page = await openGame(context, DESKTOP);
      const region = () => page.$eval('#speech', (node) => node.textContent);
      check((await page.$eval('#speech', (node) => node.getAttribute('aria-live'))) === 'polite', 'no live region');
      const start = middle(await startButton(page));
      await page.mouse.click(start.x, start.y);
      await play(page, 'wait 0.7\nexpect-scene game\nkey o\nwait 0.3\nexpect-board options');
      await page.keyboard.press('Tab');
      await play(page, 'wait 0.1');
      check((await region()) === '', 'speech is off by default, yet the page was told ' + (await region()));
      // The settings board's speech switch, right of its title: on, and it says so.
      await play(page, 'tap 480 248\nwait 0.3\nexpect-board settings\ntap 685 517\nwait 0.2');
      check((await region()) === 'Speech: on', 'the switch said ' + JSON.stringify(await region()));
      await page.keyboard.press('Tab');
      await play(page, 'wait 0.1');
      check((await region()) === 'Accessibility', 'after Tab the live region holds ' + JSON.stringify(await region()));
      await page.keyboard.press('Tab');
      await play(page, 'wait 0.1');
      check((await region()) === 'Speech: on', 'the next stop said ' + JSON.stringify(await region()));
      // A second press asks for the browser's own voice as well; the region goes on as before.
      await page.keyboard.press('Enter');
      await play(page, 'wait 0.1');
      check((await region()) === 'Speech: read aloud', 'read aloud said ' + JSON.stringify(await region()));
      checkFilled(await shot(page, 'speech-read-aloud'), 'settings board with read aloud');
      await context.close();
    },
  ],
  [
    'a reload keeps the money and offers Continue',
    async (browser) => {
      const context = await browser.createBrowserContext();
      let page = await openGame(context, DESKTOP);
      await play(page, 'expect-text Start game');
      const start = middle(await startButton(page));
      await page.mouse.click(start.x, start.y);
      await play(page, 'wait 0.7\nexpect-scene game');
      await tapMachine(page, 6, 'mouse');
      await play(page, 'wait 0.5');
      const held = await money(page);
      check(BigInt(held) >= 6n, `six taps made ${held}`);
      // Leaving the page saves: the reload comes long before the ten-second autosave.
      await page.reload();
      await waitReady(page);
      await play(page, 'expect-text Continue game');
      await page.mouse.click(start.x, start.y);
      await play(page, `wait 0.7\nexpect-scene game\nexpect-money >= ${held}`);
      await page.close();
      // And a page opened afresh in the same browser finds it too.
      page = await openGame(context, DESKTOP);
      await play(page, 'expect-text Continue game');
      await context.close();
    },
  ],
  ...[
    ['phone portrait', PORTRAIT],
    ['phone landscape', LANDSCAPE],
  ].map(([name, viewport]) => [
    `a ${name} viewport (${viewport.width}x${viewport.height} at 3x) is filled, every button inside`,
    async (browser) => {
      const context = await browser.createBrowserContext();
      const page = await openGame(context, viewport);
      const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      check(
        canvas[0] === viewport.width * 3 && canvas[1] === viewport.height * 3,
        `the canvas has ${canvas[0]}x${canvas[1]} pixels, not the device's`
      );
      const slug = name.replace(' ', '-');
      checkFilled(await shot(page, slug + '-title'), name + ' title');
      await checkButtonsInside(page, viewport, name + ' title');
      // No F11 on a phone: the page's own button, which goes once used.
      check(await page.$eval('#fullscreen', (node) => !node.hidden), 'no fullscreen button on a touch screen');
      await page.tap('#fullscreen');
      await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
      await page.waitForFunction(() => document.getElementById('fullscreen').hidden, { timeout: 5000 });
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
      await startByTouch(page);
      await tapMachine(page, 3, 'touch');
      await play(page, 'wait 0.3\nexpect-money >= 3');
      checkFilled(await shot(page, slug + '-game'), name + ' game');
      await checkButtonsInside(page, viewport, name + ' game');
      await context.close();
    },
  ]),
  [
    'with storage refused the game still plays and says progress cannot be kept',
    async (browser) => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await refuseStorage(page);
      page.on('console', (line) => consoleLines.push(line.text()));
      await page.setViewport(DESKTOP);
      await page.goto(base + '/');
      await waitReady(page);
      check((await page.evaluate(() => window.cashClicker.storage)) === 'refused', 'storage was not refused');
      const start = middle(await startButton(page));
      await page.mouse.click(start.x, start.y);
      await play(page, 'wait 0.7\nexpect-scene game');
      await tapMachine(page, 3, 'mouse');
      // The first autosave comes ten seconds in.
      await play(page, 'wait 11\nexpect-money >= 3\nexpect-text Progress can\'t be saved: this browser keeps no data for this page');
      await shot(page, 'storage-refused');
      await context.close();
    },
  ],
  [
    'a second tab on the same save waits, and taking over stops the first',
    async (browser) => {
      const context = await browser.createBrowserContext();
      const first = await openGame(context, DESKTOP);
      const start = middle(await startButton(first));
      await first.mouse.click(start.x, start.y);
      await play(first, 'wait 0.7\nexpect-scene game');
      await tapMachine(first, 4, 'mouse');
      await play(first, 'wait 0.3');

      const second = await context.newPage();
      await second.setViewport(DESKTOP);
      await second.goto(base + '/');
      await second.waitForFunction(() => window.cashClicker && window.cashClicker.storage === 'elsewhere', {
        timeout: READY_SECONDS * 1000,
      });
      const notice = await second.$eval('#notice', (node) => [node.hidden, node.textContent]);
      check(!notice[0] && notice[1].includes('open in another tab'), `the second tab says: ${notice[1]}`);
      await shot(second, 'second-tab');

      await second.click('#notice button');
      await waitReady(second);
      const held = await money(first);
      await play(second, 'expect-text Continue game');
      await second.mouse.click(start.x, start.y);
      await play(second, `wait 0.7\nexpect-money >= ${held}`);
      const firstNotice = await first.$eval('#notice', (node) => [node.hidden, node.textContent]);
      check(!firstNotice[0] && firstNotice[1].includes('another tab'), `the first tab says: ${firstNotice[1]}`);
      // The first tab plays no more: its frames have stopped, its money stays.
      await tapMachine(first, 3, 'mouse');
      check((await money(first)) === held, 'the first tab still plays');
      await context.close();
    },
  ],
  [
    '?script= plays a script at start',
    async (browser) => {
      const context = await browser.createBrowserContext();
      const page = await openGame(context, DESKTOP, '?script=tests/start.txt');
      const result = await withTimeout(page.evaluate(() => window.cashClicker.startScript), TEST_SECONDS, 'script');
      check(result.passed, 'the start script failed: ' + result.message);
      const failing = await page.evaluate(() => window.cashClicker.runScript('expect-money >= 1000000'));
      check(!failing.passed && failing.message.includes('expected money >= 1000000'), 'a failed check passed');
      const bad = await page.evaluate(() => window.cashClicker.runScript('tap here'));
      check(!bad.passed && bad.message.startsWith('script:1:'), 'a bad line was not reported: ' + bad.message);
      await context.close();
    },
  ],
];

// --- Running them. ---
async function main() {
  fs.mkdirSync(shots, { recursive: true });
  check(fs.existsSync(path.join(site, 'game.wasm')), `${site} holds no built game: run scripts/web`);
  // A script the page can fetch, for ?script=.
  const scriptDir = path.join(site, 'tests');
  fs.mkdirSync(scriptDir, { recursive: true });
  fs.writeFileSync(
    path.join(scriptDir, 'start.txt'),
    'expect-text Start game\ntap 480 50\nwait 0.7\nexpect-scene game\ntap 480 150\nwait 0.1\nexpect-money >= 1\n'
  );
  const server = await serve(site);
  base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser();
  let failed = 0;
  try {
    failed = await runTests(browser, tests, TEST_SECONDS, consoleLines);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(scriptDir, { recursive: true, force: true });
  }
  console.log(failed ? `${failed} browser test(s) failed` : 'all browser tests passed');
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
