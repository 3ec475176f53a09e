// The page around the game. It keeps the game's files for offline play (sw.js) and starts the
// game (game.js) once any new build has taken over; it asks a phone held upright to be turned and
// locks landscape where it may; and it does the host's services for the game: sharing, the game's
// page, and the clipboard and files of the settings board's export and import.
(function () {
  'use strict';

  const settings = window.cashSettings || { build: '', homeUrl: '' };
  const page = (window.cashPage = {});
  const PLAY_SMALL_KEY = 'cash-clicker-play-small';
  // Bounds on waiting for a new build before the game starts; past them the cached one plays and
  // the new one takes over once the game has loaded.
  const UPDATE_CHECK_MS = 5000;
  const UPDATE_INSTALL_MS = 60000;
  const TAKE_OVER_MS = 5000;

  // The page speaks the browser's first language the game speaks, as the game itself does until
  // the player picks one (words.js, made from the game's catalogues, holds the translations). The
  // marked texts are plain ASCII: the catalogue tool misreads other letters in scripts.
  const words = window.cashWords || {};
  const language =
    (navigator.languages || [navigator.language || ''])
      .map((tag) => String(tag).toLowerCase().split('-')[0])
      .find((code) => code === 'en' || words[code]) || 'en';
  function pageText(english) {
    const own = words[language];
    return (own && own[english]) || english;
  }
  window.cashPageText = pageText;
  document.documentElement.lang = language;
  const loadingLine = document.getElementById('loading');
  if (loadingLine) loadingLine.textContent = pageText('Loading') + '…';
  const fullscreenButton = document.getElementById('fullscreen');
  if (fullscreenButton) fullscreenButton.setAttribute('aria-label', pageText('Full screen'));

  function element(tag, attributes, parent) {
    const node = document.createElement(tag);
    Object.assign(node, attributes);
    if (parent) parent.appendChild(node);
    return node;
  }
  function within(promise, ms) {
    let timer;
    return Promise.race([promise, new Promise((resolve) => (timer = setTimeout(() => resolve('late'), ms)))]).finally(() =>
      clearTimeout(timer)
    );
  }

  // --- Short notices. ---
  const toast = element('div', { id: 'toast', hidden: true }, document.body);
  toast.setAttribute('role', 'status');
  let toastTimer = 0;
  function notice(text) {
    toast.textContent = text;
    toast.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => (toast.hidden = true), 4000);
  }
  page.notice = notice;

  // --- The clipboard and files. ---
  // The old way, for browsers without the Clipboard API (or that refuse it): a selected text copied.
  function copyBySelection(text) {
    const area = element('textarea', { value: text }, document.body);
    area.setAttribute('readonly', '');
    area.style.cssText = 'position:fixed;left:-9999px;top:0;opacity:0';
    area.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    area.remove();
    return copied;
  }
  function copyText(text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return Promise.resolve(copyBySelection(text));
    return navigator.clipboard.writeText(text).then(
      () => true,
      () => copyBySelection(text)
    );
  }
  // The export: true once the copy is under way; a copy that fails after all says so.
  page.copy = (text) => {
    copyText(text).then((copied) => {
      if (!copied) notice(pageText('The browser did not let the game use the clipboard; the download has the save.'));
    });
    return true;
  };
  page.download = (name, text) => {
    try {
      const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      const link = element('a', { href: url, download: name }, document.body);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return true;
    } catch (error) {
      console.warn('cash-clicker: no download: ' + error);
      return false;
    }
  };

  // --- Sharing and the game's page. ---
  page.homeUrl = () => String(settings.homeUrl || '');
  page.openTab = (url) => {
    window.open(url, '_blank', 'noopener');
  };
  function shareByClipboard(text) {
    copyText(text).then((copied) =>
      notice((copied ? pageText('Copied to the clipboard:') : pageText('Could not reach the clipboard.')) + ' ' + text)
    );
  }
  page.share = (text) => {
    if (!navigator.share) {
      shareByClipboard(text);
      return;
    }
    navigator.share({ title: 'Cash Clicker', text }).catch((error) => {
      // The player closing the share sheet is an answer, not a failure.
      if (error && error.name !== 'AbortError') shareByClipboard(text);
    });
  };

  // --- Import: the clipboard (the browser asks the player) or a file. ---
  const chooser = element('div', { id: 'chooser', hidden: true }, document.body);
  element('p', { textContent: pageText('Import a saved game from:') }, chooser);
  const fromClipboard = element('button', { type: 'button', textContent: pageText('The clipboard') }, chooser);
  const fromFile = element('button', { type: 'button', textContent: pageText('A file') + '…' }, chooser);
  const cancel = element('button', { type: 'button', textContent: pageText('Cancel'), className: 'quiet' }, chooser);
  const picker = element('input', { type: 'file', accept: '.txt,text/plain', hidden: true }, document.body);
  // As far as the game reads: a longer text is refused there as too long.
  const IMPORT_LIMIT = 4 * 1024 * 1024 + 1;
  function importText(text) {
    chooser.hidden = true;
    Module.ccall('cash_import_text', null, ['string'], [String(text).slice(0, IMPORT_LIMIT)]);
  }
  page.chooseImport = () => {
    chooser.hidden = false;
  };
  cancel.onclick = () => (chooser.hidden = true);
  fromClipboard.onclick = () => {
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      notice(pageText('This browser does not let pages read the clipboard; choose a file.'));
      return;
    }
    navigator.clipboard.readText().then(importText, () => {
      notice(pageText('The browser did not let the game read the clipboard; choose a file.'));
    });
  };
  fromFile.onclick = () => picker.click();
  picker.onchange = () => {
    const file = picker.files && picker.files[0];
    picker.value = '';
    if (!file) return;
    file.slice(0, IMPORT_LIMIT).text().then(importText, () => notice(pageText('The file could not be read.')));
  };

  // --- The phone held upright. ---
  const turn = element('div', { id: 'turn', hidden: true }, document.body);
  // On a card of its own, so the line reads clearly over the paused game.
  const card = element('div', { className: 'card' }, turn);
  card.innerHTML =
    '<svg viewBox="0 0 120 120" aria-hidden="true" fill="none" stroke-linecap="round" stroke-linejoin="round">' +
    '<rect x="22" y="36" width="76" height="46" rx="7" stroke="#f2c230" stroke-width="4" stroke-dasharray="7 6"/>' +
    '<rect x="43" y="14" width="34" height="62" rx="6" fill="#1d2433" stroke="#fff" stroke-width="4"/>' +
    '<circle cx="60" cy="68" r="2.6" fill="#fff"/>' +
    '<path d="M86 22 A30 30 0 0 1 104 50" stroke="#f2c230" stroke-width="4"/>' +
    '<path d="M96 48 L104 52 L108 43" stroke="#f2c230" stroke-width="4"/>' +
    '</svg>';
  element('p', { textContent: pageText('Turn your phone to play.') }, card);
  const playSmall = element('button', { type: 'button', textContent: pageText('Play small'), className: 'quiet' }, card);

  let gameReady = false;
  let pausedForTurn = false;
  let pauseHeld = false;
  function upright() {
    return matchMedia('(pointer: coarse)').matches && window.innerHeight > window.innerWidth;
  }
  function smallChosen() {
    try {
      return sessionStorage.getItem(PLAY_SMALL_KEY) === '1';
    } catch (error) {
      return false;
    }
  }
  // The game waits behind the picture: no frames, its sound stopped and its state saved, as when
  // the page is hidden; turning the phone (or playing small) lets it go on.
  function checkTurn() {
    const ask = upright() && !smallChosen();
    turn.hidden = !ask;
    const api = window.cashClicker;
    if (!gameReady || !api) return;
    if (ask && !pausedForTurn && api.isRunning()) {
      pausedForTurn = true;
      // Two frames more first: the turn resized the canvas, which clears it, and the game should
      // show behind the picture at its new size, not a blank.
      requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          if (!pausedForTurn || !api.isRunning()) return;
          Module._cash_page_hidden();
          Module.pauseMainLoop();
          pauseHeld = true;
        })
      );
    } else if (!ask && pausedForTurn) {
      pausedForTurn = false;
      if (!pauseHeld) return;
      pauseHeld = false;
      if (api.isRunning()) {
        Module.resumeMainLoop();
        if (!document.hidden) Module._cash_page_shown();
      }
    }
  }
  page.isPausedForTurn = () => pauseHeld;
  playSmall.onclick = () => {
    try {
      sessionStorage.setItem(PLAY_SMALL_KEY, '1');
    } catch (error) {
      // Then only until the page is left.
    }
    turn.remove();
    checkTurn();
  };
  window.addEventListener('resize', checkTurn);
  if (screen.orientation) screen.orientation.addEventListener('change', checkTurn);
  checkTurn();

  // Landscape is what the game is laid out for; browsers allow the lock only installed or in
  // fullscreen, and refuse it quietly elsewhere.
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock)
      screen.orientation.lock('landscape').catch((error) => console.log('cash-clicker: no landscape lock: ' + error.name));
  }
  document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement) lockLandscape();
  });
  if (matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches) lockLandscape();

  // --- Offline and new builds. ---
  let registration = null;
  function installed(worker) {
    if (worker.state === 'installed' || worker.state === 'activated') return Promise.resolve(true);
    return new Promise((resolve) =>
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'activated') resolve(true);
        else if (worker.state === 'redundant') resolve(false);
      })
    );
  }
  function takeOver() {
    if (!registration || !registration.waiting) return Promise.resolve(false);
    const changed = new Promise((resolve) =>
      navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true), { once: true })
    );
    registration.waiting.postMessage('take-over');
    return within(changed, TAKE_OVER_MS);
  }
  // Resolves true when the page is being loaded again for a new build.
  async function prepareOffline() {
    if (!('serviceWorker' in navigator)) return false;
    try {
      registration = await navigator.serviceWorker.register('sw.js');
    } catch (error) {
      console.warn('cash-clicker: no offline play: ' + error);
      return false;
    }
    // A first visit: the worker keeps this very build as it installs.
    if (!navigator.serviceWorker.controller) return false;
    // Any new build takes over before the game loads, so this start already plays it.
    if (navigator.onLine) await within(registration.update().catch(() => {}), UPDATE_CHECK_MS);
    const next = registration.waiting || registration.installing;
    if (!next) return false;
    const loading = document.getElementById('loading');
    if (loading) loading.textContent = pageText('Updating') + '…';
    if ((await within(installed(next), UPDATE_INSTALL_MS)) !== true) return false;
    if ((await takeOver()) !== true) return false;
    // The whole page from the new build, not this page with the new build's game.
    location.reload();
    return true;
  }
  // A build found while the game plays takes over now that the game holds all it loads; the next
  // start plays it.
  function takeOverWhenInstalled() {
    if (!registration) return;
    const offer = () => {
      const next = registration.waiting || registration.installing;
      if (next) installed(next).then((ok) => ok && takeOver());
    };
    registration.addEventListener('updatefound', offer);
    offer();
  }

  function startGame() {
    const script = element('script', { src: 'game.js' });
    script.onload = () => {
      window.cashClicker.ready.then(
        () => {
          const loading = document.getElementById('loading');
          if (loading) loading.remove();
          gameReady = true;
          checkTurn();
          takeOverWhenInstalled();
        },
        () => {}
      );
    };
    script.onerror = () => {
      const loading = document.getElementById('loading');
      if (loading) loading.textContent = pageText('The game could not be loaded. Check the connection and reload.');
    };
    document.body.appendChild(script);
  }
  prepareOffline().then(
    (reloading) => reloading || startGame(),
    () => startGame()
  );
})();
