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

  const notice = document.getElementById('notice');
  function showNotice(text, button, onPress) {
    notice.querySelector('p').textContent = text;
    const press = notice.querySelector('button');
    press.textContent = button;
    press.onclick = onPress;
    press.hidden = !onPress;
    notice.hidden = false;
  }
  function hideNotice() {
    notice.hidden = true;
  }

  // The game runs from its first frame until it ends or gives way to another tab.
  let running = false;
  let gaveWay = false;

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
    FS.syncfs(false, (error) => {
      syncing = false;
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
    }));
  };

  // Where a point of the game's 960 x 640 design area is on the page, in CSS pixels.
  api.designPoint = (x, y) => {
    const canvas = Module.canvas;
    const ratio = canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    const point = JSON.parse(Module.ccall('cash_design_point', 'string', ['number', 'number'], [x, y]));
    return { x: point.x / ratio, y: point.y / ratio };
  };
  // The money held, as decimal digits.
  api.money = () => Module.ccall('cash_money', 'string', [], []);

  Module.cashHost = {
    storageProblem: () => (api.storage === 'refused' ? REFUSED : ''),
    syncSaves,
    titleDrawn() {
      running = true;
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
    scriptEnded(id, passed, message) {
      const resolve = scripts.get(id);
      scripts.delete(id);
      if (resolve) resolve({ passed, message });
    },
    gameEnded() {
      running = false;
      showNotice('The game has ended.', 'Play again', () => location.reload());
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
  Module.onAbort = (what) => Module.cashHost.failed('The game stopped: ' + what);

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
        showNotice('Cash Clicker is open in another tab.', 'Play here', takeOver);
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
      showNotice('Cash Clicker is being played in another tab.', 'Play here', () => {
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
  Module.preRun.push(() => {
    addRunDependency('cash-save-folder');
    FS.mkdir(SAVE_FOLDER);
    FS.mount(IDBFS, {}, SAVE_FOLDER);
    takeLock(() => {
      // Asked for, not required: a browser may still clear the folder under storage pressure.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      FS.syncfs(true, (error) => {
        api.storage = error ? 'refused' : 'kept';
        if (error) console.warn('cash-clicker: ' + REFUSED + ' (' + (error.message || error) + ')');
        removeRunDependency('cash-save-folder');
      });
    });
  });
})();
