// The page's side of the game, run before the program starts (linked in with --pre-js, so it sees
// the runtime's FS and IDBFS). It keeps the save folder in IndexedDB, lets one tab at a time play
// on it, tells the game when the page is hidden or left, and offers window.cashClicker to scripts.
(function () {
  'use strict';

  const LOCK = 'cash-clicker-save';
  const SAVE_FOLDER = '/save';
  const TAKE_OVER_KEY = 'cash-clicker-take-over';
  const REFUSED = "this browser keeps no data for this page";

  const api = (window.cashClicker = window.cashClicker || {});
  let readyResolve;
  let readyReject;
  api.ready = new Promise((resolve, reject) => {
    readyResolve = resolve;
    readyReject = reject;
  });
  // 'pending', then 'kept' (IndexedDB), 'refused' (the game plays, nothing is kept) or 'elsewhere'
  // (another tab plays).
  api.storage = 'pending';

  // In the page's language (app.js, which runs first); English where it has none.
  const pageText = (english) => (window.cashPageText ? window.cashPageText(english) : english);

  const notice = document.getElementById('notice');
  const loading = document.getElementById('loading');
  function showNotice(text, button, onPress) {
    if (loading) loading.hidden = true;
    notice.querySelector('p').textContent = text;
    const press = notice.querySelector('button');
    press.textContent = button;
    press.onclick = onPress;
    press.hidden = !onPress;
    notice.hidden = false;
  }
  function hideNotice() {
    notice.hidden = true;
    if (loading) loading.hidden = false;
  }

  // The game runs from its first frame until it ends or gives way to another tab.
  let running = false;
  let gaveWay = false;
  api.isRunning = () => running;

  // Copies of the save folder back to IndexedDB: one at a time, the latest request always runs.
  let syncing = false;
  let syncAgain = false;
  let syncWaiters = [];
  function syncSaves() {
    if (api.storage !== 'kept') return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    const times = folderTimes();
    const journalSeen = journalsWritten;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (!error) {
        storedTimes = times;
        try {
          // Only a copy begun after the journal holds all of it (a page being closed may still
          // hear of one begun before).
          if (journalSeen === journalsWritten) localStorage.removeItem(JOURNAL);
        } catch (ignored) {
          // Nothing was journalled where localStorage cannot be had.
        }
      }
      const problem = error ? 'the browser did not keep the save (' + (error.message || error) + ')' : '';
      if (error) console.error('cash-clicker: ' + problem);
      Module.ccall('cash_storage_result', null, ['string'], [problem]);
      if (syncAgain) {
        syncAgain = false;
        syncSaves();
        return;
      }
      syncWaiters.splice(0).forEach((resolve) => resolve(!error));
    });
  }
  // The same at once, for a page being hidden or left: syncfs first reads what IndexedDB holds,
  // and a page being closed does not live to see the answer (nor, in Chromium, to commit a write
  // begun while it goes). So the files changed since the last copy also go to a journal in
  // localStorage, which is written before the handler returns; the next start lays it over what
  // IndexedDB gave back, file by file where the journal's copy is newer, and a later copy that
  // works clears it. The put into IndexedDB is tried as well, for a page that does live on.
  const JOURNAL = 'cash-clicker-journal';
  const JOURNAL_FILE_LIMIT = 256 * 1024;
  let storedTimes = new Map();
  let journalsWritten = 0;
  function folderTimes() {
    const times = new Map();
    for (const name of FS.readdir(SAVE_FOLDER)) {
      const file = SAVE_FOLDER + '/' + name;
      const stat = FS.stat(file);
      if (FS.isFile(stat.mode)) times.set(file, stat.mtime.getTime());
    }
    return times;
  }
  function storeNow() {
    if (api.storage !== 'kept') return;
    const journal = {};
    try {
      const db = IDBFS.dbs[SAVE_FOLDER];
      const transaction = db && db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      // No destructuring here or below: the toolchain's minifier mangles it.
      for (const pair of folderTimes()) {
        const file = pair[0];
        const time = pair[1];
        if (storedTimes.get(file) === time) continue;
        const stat = FS.stat(file);
        const contents = FS.readFile(file);
        if (transaction)
          transaction.objectStore(IDBFS.DB_STORE_NAME).put({ timestamp: stat.mtime, mode: stat.mode, contents }, file);
        if (contents.length <= JOURNAL_FILE_LIMIT) {
          let text = '';
          for (let i = 0; i < contents.length; i += 8192)
            text += String.fromCharCode.apply(null, contents.subarray(i, i + 8192));
          journal[file] = { time, mode: stat.mode, text };
        }
      }
      if (transaction && transaction.commit) transaction.commit();
    } catch (error) {
      console.error('cash-clicker: ' + error);
    }
    try {
      if (Object.keys(journal).length > 0) {
        localStorage.setItem(JOURNAL, JSON.stringify(journal));
        journalsWritten++;
      }
    } catch (error) {
      console.error('cash-clicker: the journal was not kept: ' + error);
    }
  }
  function replayJournal() {
    let journal = null;
    try {
      journal = JSON.parse(localStorage.getItem(JOURNAL) || 'null');
    } catch (error) {
      journal = null;
    }
    if (!journal) return;
    const times = folderTimes();
    for (const file of Object.keys(journal)) {
      const entry = journal[file];
      if (!file.startsWith(SAVE_FOLDER + '/') || (times.get(file) || 0) >= entry.time) continue;
      const bytes = new Uint8Array(entry.text.length);
      for (let i = 0; i < bytes.length; i++) bytes[i] = entry.text.charCodeAt(i);
      FS.writeFile(file, bytes);
      FS.chmod(file, entry.mode);
      FS.utime(file, entry.time, entry.time);
    }
  }

  // Resolves once what the game has written is in IndexedDB (true) or could not be (false).
  api.saved = () =>
    new Promise((resolve) => {
      if (api.storage !== 'kept') resolve(false);
      else if (!syncing) resolve(true);
      else syncWaiters.push(resolve);
    });

  const scripts = new Map();
  let nextScript = 1;
  api.runScript = (text) =>
    api.ready.then(
      () =>
        new Promise((resolve) => {
          if (!running) {
            resolve({ passed: false, message: 'the game is not running' });
            return;
          }
          const id = nextScript++;
          scripts.set(id, resolve);
          Module.ccall('cash_run_script', null, ['number', 'string'], [id, String(text)]);
        })
    );

  // The buttons a player can press now, in the page's CSS pixels.
  api.buttons = () => {
    const canvas = Module.canvas;
    const ratio = canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    return JSON.parse(Module.ccall('cash_buttons', 'string', [], [])).map((box) => ({
      x: box.x / ratio,
      y: box.y / ratio,
      width: box.width / ratio,
      height: box.height / ratio,
      text: box.text,
    }));
  };

  // Where a point of the game's 960 x 640 design area is on the page, in CSS pixels.
  api.designPoint = (x, y) => {
    const canvas = Module.canvas;
    const ratio = canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    const point = JSON.parse(Module.ccall('cash_design_point', 'string', ['number', 'number'], [x, y]));
    return { x: point.x / ratio, y: point.y / ratio };
  };
  // For the benchmark (bench/web): coins kept in flight, and the frame function's mean time.
  api.benchCoins = (count) => Module.ccall('cash_bench_coins', null, ['number'], [count]);
  api.benchFrames = () => JSON.parse(Module.ccall('cash_bench_frames', 'string', [], []));
  api.heapBytes = () => HEAP8.length;

  // The money held, as decimal digits.
  api.money = () => Module.ccall('cash_money', 'string', [], []);

  function setFullscreen(on) {
    const page = document.documentElement;
    if (on && !document.fullscreenElement && page.requestFullscreen) {
      page.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }
  api.toggleFullscreen = () => setFullscreen(!document.fullscreenElement);

  // Touch devices have no F11: a button of the page's own, in the corner the game leaves free.
  const fullscreenButton = document.getElementById('fullscreen');
  if (fullscreenButton) {
    const offer = () => {
      fullscreenButton.hidden =
        !running || !document.fullscreenEnabled || !!document.fullscreenElement || !matchMedia('(pointer: coarse)').matches;
    };
    fullscreenButton.onclick = () => setFullscreen(true);
    document.addEventListener('fullscreenchange', offer);
    api.ready.then(offer, () => {});
  }

  // --- Each language's art (art-CODE.pack), fetched for the language played. ---
  // The game starts in the language it spoke last on this page, else in the browser's first one it
  // speaks (its own rule until the player chooses): that one is fetched beside game.data and
  // written before the game starts, so its first frame shows it. Any other the game asks for while
  // it plays (languageArt below); it shows English until the files are here.
  const ART_LANGUAGE_KEY = 'cash-clicker-language';
  const ART_START_WAIT_MS = 15000;
  const artLanguages = (window.cashSettings && window.cashSettings.languageArt) || [];
  const artCache = 'cash-clicker-' + ((window.cashSettings && window.cashSettings.build) || '');
  function startLanguage() {
    let kept = null;
    try {
      kept = localStorage.getItem(ART_LANGUAGE_KEY);
    } catch (error) {
      kept = null;
    }
    if (kept === 'en' || artLanguages.includes(kept)) return kept;
    const tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (const tag of tags) {
      const code = String(tag).toLowerCase().split(/[-_.@]/)[0];
      if (code === 'en' || artLanguages.includes(code)) return code;
    }
    return 'en';
  }
  // The pack's bytes: from this build's cache when it holds them (offline), else from the server,
  // and then kept in that cache for play without a connection (sw.js precaches no language).
  async function artBytes(code) {
    const name = 'art-' + code + '.pack';
    const cache = 'caches' in window ? await caches.open(artCache).catch(() => null) : null;
    let response = cache ? await cache.match(name).catch(() => undefined) : undefined;
    if (!response) {
      response = await fetch(name);
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (cache) cache.put(name, response.clone()).catch(() => {});
    }
    return new Uint8Array(await response.arrayBuffer());
  }
  // A line of JSON, [[path under the resource folder, size], ...], then the files' bytes.
  function unpackArt(bytes) {
    const end = bytes.indexOf(10);
    const index = end > 0 ? JSON.parse(new TextDecoder().decode(bytes.subarray(0, end))) : null;
    if (!Array.isArray(index)) throw new Error('no list of files');
    let total = end + 1;
    for (const entry of index) total += entry[1];
    if (total !== bytes.length) throw new Error('damaged (' + bytes.length + ' bytes, not ' + total + ')');
    let at = end + 1;
    for (const entry of index) {
      const file = '/resources/' + entry[0];
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, bytes.subarray(at, at + entry[1]));
      at += entry[1];
    }
  }
  // Per language: the promise of its bytes while they come; 'written' once they are in the
  // folder; 'failed' (logged once) until the browser is back online.
  const art = new Map();
  window.addEventListener('online', () => {
    for (const pair of art) if (pair[1] === 'failed') art.delete(pair[0]);
  });
  function bringArt(code) {
    const state = art.get(code);
    if (state === 'written') return Promise.resolve(true);
    if (state === 'failed') return Promise.resolve(false);
    if (state) return state;
    return settle(code, artBytes(code));
  }
  function settle(code, bytes) {
    const coming = bytes
      .then((data) => {
        unpackArt(data);
        art.set(code, 'written');
        return true;
      })
      .catch((error) => {
        art.set(code, 'failed');
        console.warn('cash-clicker: no art for the language ' + code + ', its pictures show in English: ' + (error.message || error));
        return false;
      });
    art.set(code, coming);
    return coming;
  }
  // The start language's bytes come beside game.data; FS takes them once the runtime is up
  // (preRun, below).
  const firstLanguage = startLanguage();
  const firstArt = artLanguages.includes(firstLanguage) ? artBytes(firstLanguage) : null;
  if (firstArt) firstArt.catch(() => {});
  api.startLanguage = firstLanguage;
  // For tests: what the screen shows now ({ variant, sprites }); titleArt is the same at the
  // title's first frame.
  api.languageArt = () => JSON.parse(Module.ccall('cash_language_art', 'string', [], []));

  Module.cashHost = {
    setFullscreen,
    storageProblem: () => (api.storage === 'refused' ? REFUSED : ''),
    syncSaves,
    storeNow,
    titleDrawn(shown) {
      running = true;
      api.titleAt = performance.now();
      api.titleArt = shown;
      readyResolve();
      const script = new URLSearchParams(location.search).get('script');
      if (script) {
        api.startScript = fetch(script)
          .then((response) => {
            if (!response.ok) throw new Error(script + ': ' + response.status);
            return response.text();
          })
          .then(api.runScript, (error) => ({ passed: false, message: String(error.message || error) }));
      }
    },
    // The game chose a language; one whose art is not in the folder yet is brought, and the game
    // hears once it is there.
    languageArt(code, inFolder) {
      try {
        localStorage.setItem(ART_LANGUAGE_KEY, code);
      } catch (error) {
        // Then the next start goes by the browser's languages.
      }
      if (inFolder || !artLanguages.includes(code)) return;
      bringArt(code).then((written) => {
        if (written && !gaveWay) Module.ccall('cash_language_art_arrived', null, ['string'], [code]);
      });
    },
    scriptEnded(id, passed, message) {
      const resolve = scripts.get(id);
      scripts.delete(id);
      if (resolve) resolve({ passed, message });
    },
    gameEnded() {
      running = false;
      showNotice(pageText('The game has ended.'), pageText('Play again'), () => location.reload());
    },
    failed(message) {
      readyReject(new Error(message));
      showNotice(message, null, null);
    },
  };

  Module.canvas = document.getElementById('canvas');
  Module.locateFile = (name) => name;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.onAbort = (what) => Module.cashHost.failed(pageText('The game stopped:') + ' ' + what);

  // Only one tab plays on the save folder; the lock is held as long as this page plays.
  let releaseLock = null;
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel(LOCK) : null;
  function holdLock(lock, then) {
    then();
    return new Promise((resolve) => {
      releaseLock = resolve;
    });
  }
  function takeLock(then) {
    if (!navigator.locks) {
      then();
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
      if (lock) return holdLock(lock, then);
      const takeOver = () => {
        hideNotice();
        api.storage = 'pending';
        if (channel) channel.postMessage('take-over');
        navigator.locks.request(LOCK, (held) => holdLock(held, then));
      };
      api.storage = 'elsewhere';
      if (sessionStorage.getItem(TAKE_OVER_KEY)) {
        sessionStorage.removeItem(TAKE_OVER_KEY);
        takeOver();
      } else {
        showNotice(pageText('Cash Clicker is open in another tab.'), pageText('Play here'), takeOver);
      }
      return undefined;
    });
  }
  // Another tab asks for the save: save here, see it stored, stop for good, then let it in.
  function giveWay() {
    if (!releaseLock || gaveWay) return;
    gaveWay = true;
    if (running) {
      Module._cash_page_hidden();
      Module.pauseMainLoop();
    }
    running = false;
    api.saved().then(() => {
      releaseLock();
      releaseLock = null;
      showNotice(pageText('Cash Clicker is being played in another tab.'), pageText('Play here'), () => {
        sessionStorage.setItem(TAKE_OVER_KEY, '1');
        location.reload();
      });
    });
  }
  if (channel)
    channel.onmessage = (event) => {
      if (event.data === 'take-over') giveWay();
    };

  // A hidden page gets no frames: the game saves now, and its sound stops. Leaving (closing,
  // reloading) hides the page first; pagehide covers the browsers that skip that.
  document.addEventListener('visibilitychange', () => {
    if (!running) return;
    if (document.hidden) Module._cash_page_hidden();
    else Module._cash_page_shown();
  });
  window.addEventListener('pagehide', () => {
    if (running) Module._cash_page_hidden();
  });

  // No long-press menu, text selection or page gestures over the game.
  Module.canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  Module.preRun = Module.preRun || [];
  if (firstArt) {
    Module.preRun.push(() => {
      addRunDependency('cash-language-art');
      let waiting = true;
      const go = () => {
        if (waiting) removeRunDependency('cash-language-art');
        waiting = false;
      };
      // A server that does not answer holds the game back only so long: it starts with English
      // art, and this language's shows once it has come.
      const timer = setTimeout(go, ART_START_WAIT_MS);
      settle(firstLanguage, firstArt).then(() => {
        clearTimeout(timer);
        go();
      });
    });
  }
  Module.preRun.push(() => {
    addRunDependency('cash-save-folder');
    FS.mkdir(SAVE_FOLDER);
    FS.mount(IDBFS, {}, SAVE_FOLDER);
    takeLock(() => {
      // Asked for, not required: a browser may still clear the folder under storage pressure.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      FS.syncfs(true, (error) => {
        api.storage = error ? 'refused' : 'kept';
        if (error) {
          console.warn('cash-clicker: ' + REFUSED + ' (' + (error.message || error) + ')');
        } else {
          storedTimes = folderTimes();
          replayJournal();
        }
        removeRunDependency('cash-save-folder');
        // What the journal brought back goes to IndexedDB, which then clears it.
        if (!error) syncSaves();
      });
    });
  });
})();
