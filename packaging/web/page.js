// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page's side of the game: checks what the browser offers, loads the game through Qt's
// loader with a progress bar, and shows what the page says when the game cannot start or is over.
'use strict';

(function () {
  const screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const progress = document.getElementById('progress');
  const problem = document.getElementById('problem');
  const problemText = document.getElementById('problem-text');
  const over = document.getElementById('over');
  const restart = document.getElementById('restart');
  const announcements = document.getElementById('announcements');

  // The screen keeps its place and size while out of sight: Qt takes its screen's size from it
  // as the game starts, which may be before the page shows it.
  function showOnly(element) {
    for (const e of [loading, problem, over])
      e.hidden = e !== element;
    screen.style.visibility = element === screen ? 'visible' : 'hidden';
  }

  function showProblem(text) {
    problemText.textContent = text;
    showOnly(problem);
  }

  const messages = {
    noWasm: 'Этот браузер не выполняет WebAssembly, а без него игра не работает. ' +
      'Откройте страницу в современном браузере (Chrome, Edge, Firefox или Safari) ' +
      'или разрешите WebAssembly в настройках браузера.',
    loadFailed: 'Не удалось загрузить игру. Проверьте подключение к сети и обновите страницу.',
    crashed: 'Игра остановилась из-за ошибки. Обновите страницу, чтобы начать заново.',
  };

  // The progress of the .wasm download. Qt's loader fetches it itself: its response is passed
  // on through a stream that counts the bytes. The size comes from the build (data-wasm-bytes),
  // as a server that compresses the file gives the compressed length, if any.
  const wasmBytes = Number(document.documentElement.dataset.wasmBytes) || 0;
  const browserFetch = window.fetch.bind(window);
  window.fetch = function (resource, options) {
    return browserFetch(resource, options).then(function (response) {
      if (!response.ok || !response.body || !/\.wasm$/.test(new URL(response.url).pathname))
        return response;
      const total = wasmBytes || Number(response.headers.get('Content-Length')) || 0;
      const reader = response.body.getReader();
      let received = 0;
      const counted = new ReadableStream({
        pull(controller) {
          return reader.read().then(function (chunk) {
            if (chunk.done) {
              progress.value = 100;
              loadingText.textContent = 'Запуск игры…';
              controller.close();
              return;
            }
            received += chunk.value.byteLength;
            if (total)
              progress.value = Math.min(99, Math.floor(100 * received / total));
            loadingText.textContent = 'Загрузка игры… ' +
              (received / 1048576).toFixed(1).replace('.', ',') + ' МБ' +
              (total ? ' из ' + (total / 1048576).toFixed(1).replace('.', ',') + ' МБ' : '');
            controller.enqueue(chunk.value);
          });
        },
        cancel(reason) { return reader.cancel(reason); },
      });
      // The same headers: the MIME type application/wasm lets the browser compile as it loads.
      return new Response(counted, { status: response.status, statusText: response.statusText,
                                     headers: response.headers });
    });
  };

  // Alt is the game's drag key. Some browsers (Firefox, and most on Windows) take a lone Alt to
  // their menu bar, which takes the keyboard from the game: the page keeps Alt for the game.
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, function (event) {
      if (event.key === 'Alt')
        event.preventDefault();
    }, true);
  }

  // WebKitGTK names Shift+Tab's key "Unidentified" (GTK's ISO_Left_Tab has no DOM name), which
  // Qt drops: a keyboard player could not go back from the board to the palette. The key goes
  // on to the game as the Tab it is, with its modifiers; the browser does not move the focus.
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, function (event) {
      if (event.key !== 'Unidentified' || event.code !== 'Tab')
        return;
      event.preventDefault();
      event.stopImmediatePropagation();
      event.target.dispatchEvent(new KeyboardEvent(type, {
        key: 'Tab', code: 'Tab', location: event.location, repeat: event.repeat,
        shiftKey: event.shiftKey, ctrlKey: event.ctrlKey, altKey: event.altKey,
        metaKey: event.metaKey, bubbles: true, cancelable: true, composed: true,
      }));
    }, true);
  }

  // The game's window has closed («Закрыть» or its close box): a page cannot close itself, so it
  // says that the game is over and offers a new one.
  window.addEventListener('kveldor-game-over', function () {
    showOnly(over);
    restart.focus();
  });
  restart.addEventListener('click', function () { location.reload(); });

  // What the game has a screen reader say (each pick, drop and verdict) reaches it through the
  // page's live region; Qt's own accessibility tree gives its controls, not these events.
  window.addEventListener('kveldor-announcement', function (event) {
    announcements.textContent = event.detail;
  });

  // The service worker (sw.js) keeps the game's files for the next visit and for play without
  // a network. Registered once the game runs: it then copies the files from the browser's cache
  // instead of downloading the .wasm a second time beside the page. A kept game asks for sw.js
  // once it runs: a new build is then fetched in the background and played from a later visit.
  // Browsers run workers only for pages over HTTPS or from localhost.
  function keepForOffline() {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        if (registration.active && !registration.installing && !registration.waiting)
          return registration.update();
      }).catch(function (error) {
        console.warn('the game is not kept for offline play:', error);
      });
    }
  }

  // Qt draws its windows into 2D canvases of its own inside the screen element: no WebGL needed.
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem(messages.noWasm);
    return;
  }
  let loaded = false;
  showOnly(loading);
  qtLoad({
    qt: {
      containerElements: [screen],
      // kveldor-puzzle.js's entry function, named by Qt after the program.
      entryFunction: window.kveldor_puzzle_entry,
      onLoaded: function () {
        loaded = true;
        showOnly(screen);
        keepForOffline();
      },
      onExit: function (exit) {
        if (!loaded)
          showProblem(messages.loadFailed);
        else if (exit.crashed)
          showProblem(messages.crashed);
        else
          showOnly(over);
      },
    },
  }).catch(function (error) {
    console.error(error);
    if (!loaded)
      showProblem(messages.loadFailed);
  });
})();
