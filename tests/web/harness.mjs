// What the browser tests (run.mjs, pwa.mjs) share: the windows they open, the page's test hooks,
// Chromium's start and the loop that runs a file's tests one by one.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { decodePng } from './png.mjs';

export const DESKTOP = { width: 960, height: 640, deviceScaleFactor: 1 };
export const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The cash machine, in design points.
export const MACHINE = { x: 480, y: 150 };

export function withTimeout(promise, seconds, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${what}: no answer in ${seconds} s`)), seconds * 1000);
    }),
  ]).finally(() => clearTimeout(timer));
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
export const middle = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
export const money = (page) => page.evaluate(() => window.cashClicker.money());
export const buttons = (page) => page.evaluate(() => window.cashClicker.buttons());

// Waiting for the title, and playing a --script text in the page, within a file's time limits.
export function pageTools(readySeconds, scriptSeconds) {
  async function waitReady(page) {
    await page.waitForFunction(() => window.cashClicker && window.cashClicker.ready !== undefined, {
      timeout: readySeconds * 1000,
    });
    await withTimeout(page.evaluate(() => window.cashClicker.ready.then(() => true)), readySeconds, 'title');
  }
  async function play(page, text) {
    const result = await withTimeout(
      page.evaluate((script) => window.cashClicker.runScript(script), text),
      scriptSeconds,
      'script'
    );
    check(result.passed, 'script failed: ' + result.message);
  }
  return { waitReady, play };
}

// A screenshot into the folder, given back decoded.
export function shooter(folder) {
  return async (page, name) => {
    const file = path.join(folder, name + '.png');
    await page.screenshot({ path: file });
    return decodePng(fs.readFileSync(file));
  };
}

// The page's console lines go to `lines`, for a failing test to show.
export function listen(page, lines) {
  page.on('console', (line) => lines.push(line.text()));
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
}

// Debian's Chromium (or $CHROMIUM), headless, drawing WebGL with SwiftShader, mute.
export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--mute-audio',
      // Root in a container has no user namespace for the sandbox.
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
    ],
  });
}

// Runs each [name, test] whose name holds $CASH_WEB_TESTS (all when unset), each within `seconds`,
// printing PASS or FAIL with the page's last console lines; gives the number that failed.
export async function runTests(browser, tests, seconds, consoleLines) {
  const only = process.env.CASH_WEB_TESTS || '';
  let failed = 0;
  for (const [name, test] of tests) {
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    consoleLines.length = 0;
    try {
      await withTimeout(test(browser), seconds, name);
      console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}: ${error.message}`);
      for (const line of consoleLines.slice(-15)) console.log('    page: ' + line);
    }
  }
  return failed;
}
