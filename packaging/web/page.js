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
      // Sent to the element the key was typed on, which may lie in Qt's shadow tree (the mirror
      // below): the window sees the tree's host as the event's target.
      event.composedPath()[0].dispatchEvent(new KeyboardEvent(type, {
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
  // page's live region; where the focus went, the reader hears from the mirror below.
  window.addEventListener('kveldor-announcement', function (event) {
    announcements.textContent = event.detail;
  });

  // Qt's own text input element, in the page's body: Qt gives it the browser's focus whenever a
  // control of its window takes the focus, and a text field's typing comes from it.
  let qtTextInput = null;
  function textInput() {
    if (!qtTextInput) {
      qtTextInput = Array.from(document.body.querySelectorAll('input'))
        .find(function (e) { return 'data-qinputcontext' in e; }) || null;
    }
    return qtTextInput;
  }

  // The game's window for screen readers: the game sends its accessible tree (the same names,
  // roles and states the desktop's readers get; window/pagereader.h), and the page mirrors it in
  // elements of its own inside Qt's window element, where keys typed on them reach Qt's own
  // listener. Each element lies over its control, transparent and passed through by the pointer:
  // the canvas looks and plays as before. The focus follows the game's, so that a reader says
  // the focused picture or cell; a reader's click on an element presses its control.
  const mirror = (function () {
    let game = null;
    let root = null;            // role "application": a reader's browse mode keeps off its keys
    const elements = new Map(); // a control's id (and id + ':list' for a group's list) to its element
    const nodes = new Map();    // a control's id to what the game last said of it
    let tree = null;            // the last tree, kept until Qt's window element is there
    let focusedId = null;
    let fieldFocused = false;

    const style = 'position: absolute; margin: 0; padding: 0; border: 0; overflow: hidden;' +
      ' background: transparent; color: transparent; outline: none; pointer-events: none;' +
      ' white-space: pre-wrap; font-size: 1px;';

    // Qt's window element with the title bar (a tooltip has none), and its own element for
    // accessibility, which lies over the client area and stays empty: Qt's own flat elements
    // are off.
    function windowContainer() {
      const host = screen.querySelector('#qt-shadow-container');
      return host && host.shadowRoot &&
        host.shadowRoot.querySelector('.qt-window.has-title .qt-window-a11y-container');
    }

    // What a Qt role becomes: an ARIA role, or null for a control left out (its children go to
    // its parent). A page of the tab widget has the role of its tab: it is the tab's panel.
    function kindOf(node, parent) {
      switch (node.role) {
      case 'Window': return 'application';
      case 'PageTabList': return 'tablist';
      case 'PageTab': return parent && parent.role === 'PageTabList' ? 'tab' : 'tabpanel';
      case 'Grouping': return 'group';
      // Items of a list, not options of a list box: Orca 48 drops a live region's words in
      // Firefox while the focus is on a selectable object (an option).
      case 'ListItem': return 'listitem';
      case 'Button': return 'button';
      case 'Graphic': return 'img';
      case 'StaticText': return 'text';
      case 'EditableText': return 'textbox';
      case 'StatusBar': case 'Notification': case 'ScrollBar': return 'none';
      default: return null;
      }
    }

    function element(key) {
      let e = elements.get(key);
      if (!e) {
        e = document.createElement('div');
        e.style.cssText = style;
        if (typeof key === 'number')
          e.dataset.kveldorId = String(key);
        elements.set(key, e);
      }
      return e;
    }

    function attribute(e, name, value) {
      if (value === null || value === undefined || value === '')
        e.removeAttribute(name);
      else if (e.getAttribute(name) !== String(value))
        e.setAttribute(name, String(value));
    }

    // An element says what its node says.
    function describe(e, node, kind) {
      const named = kind !== 'text';
      attribute(e, 'role', kind === 'text' ? null : kind);
      attribute(e, 'aria-label', named ? node.name : null);
      attribute(e, 'aria-description', node.description);
      attribute(e, 'aria-selected', kind === 'tab' ? String(node.selected) : null);
      attribute(e, 'aria-readonly', kind === 'textbox' && node.readOnly ? 'true' : null);
      attribute(e, 'aria-multiline', kind === 'textbox' && node.readOnly ? 'true' : null);
      // Focused by the game's focus alone, never a Tab stop of the page's own: a picture takes
      // the game's focus from the game's keys, not from Qt's Tab order.
      attribute(e, 'tabindex', (node.focusable || kind === 'listitem') &&
        !(kind === 'textbox' && !node.readOnly) ? '-1' : null);
      const text = kind === 'text' ? node.name : kind === 'textbox' ? node.value || '' : null;
      if (text !== null && e.textContent !== text)
        e.textContent = text;
    }

    function place(e, rect, origin) {
      e.style.left = rect[0] - origin[0] + 'px';
      e.style.top = rect[1] - origin[1] + 'px';
      e.style.width = rect[2] + 'px';
      e.style.height = rect[3] + 'px';
    }

    // The elements of `node` and below into `wanted` (element to its children in order).
    function build(node, parent, into, origin, wanted, live) {
      nodes.set(node.id, node);
      if (node.invisible)
        return;
      const kind = kindOf(node, parent);
      if (kind === 'none')
        return;
      if (kind === null) {
        for (const child of node.children)
          build(child, node, into, origin, wanted, live);
        return;
      }
      const e = element(node.id);
      live.add(node.id);
      describe(e, node, kind);
      place(e, node.rect, origin);
      wanted.get(into).push(e);
      // A text's element holds its text, not elements.
      if (kind === 'textbox' || kind === 'text')
        return;
      wanted.set(e, []);
      let holder = e;
      // The pictures of a group are a list, as the desktop's reader has them: list items.
      if (kind === 'group' && node.children.some(function (c) { return c.role === 'ListItem'; })) {
        holder = element(node.id + ':list');
        live.add(node.id + ':list');
        attribute(holder, 'role', 'list');
        place(holder, node.rect, node.rect);
        wanted.get(e).push(holder);
        wanted.set(holder, []);
      }
      for (const child of node.children)
        build(child, node, holder, node.rect, wanted, live);
    }

    function show() {
      const container = windowContainer();
      if (!tree || !container)
        return;
      if (!root) {
        root = document.createElement('div');
        root.style.cssText = style + ' left: 0; top: 0; width: 100%; height: 100%;';
        // The focus on the mirror is the game's: keys typed there go on to Qt's window.
        container.appendChild(root);
      }
      const wanted = new Map([[root, []]]);
      const live = new Set();
      nodes.clear();
      build(tree, null, root, tree.rect, wanted, live);
      // The window itself is the application: its element is the root's only child.
      for (const [key, e] of elements) {
        if (!live.has(key)) {
          e.remove();
          elements.delete(key);
        }
      }
      // Each element's children in order, moving only those out of place: a focused element
      // taken out of the page, even for a moment, would lose the focus.
      for (const [parent, children] of wanted) {
        let next = parent.firstChild;
        for (const child of children) {
          if (child === next)
            next = next.nextSibling;
          else
            parent.insertBefore(child, next);
        }
        while (next) {
          const after = next.nextSibling;
          next.remove();
          next = after;
        }
      }
      if (focusedId !== null)
        focus(focusedId);
    }

    function update(node) {
      const known = nodes.get(node.id);
      const e = elements.get(node.id);
      if (!known)
        return;
      node.children = known.children;
      nodes.set(node.id, node);
      if (e)
        describe(e, node, e.getAttribute('role') || 'text');
      if (node.id === focusedId && fieldFocused)
        focus(node.id);
    }

    function focus(id) {
      focusedId = id;
      const node = nodes.get(id);
      const input = textInput();
      fieldFocused = !!node && node.role === 'EditableText' && !node.readOnly;
      if (fieldFocused) {
        // Qt gives a text field its own input element: named as the field.
        if (input) {
          input.setAttribute('aria-label', node.name);
          if (document.activeElement !== input)
            input.focus({ preventScroll: true });
        }
        return;
      }
      if (input)
        input.removeAttribute('aria-label');
      const e = elements.get(id);
      if (!e || !e.isConnected || e.getRootNode().activeElement === e)
        return;
      // Whatever Qt focuses can have the browser's focus.
      if (!e.hasAttribute('tabindex'))
        e.setAttribute('tabindex', '-1');
      e.focus({ preventScroll: true });
    }

    // Qt hands its input element the browser's focus on every move of its own focus: back to
    // the mirrored control, unless it is a text field (the game's focus message follows).
    function keepFocus() {
      if (fieldFocused || focusedId === null)
        return;
      const e = elements.get(focusedId);
      if (e && e.isConnected)
        e.focus({ preventScroll: true });
    }

    function press(event) {
      // The element clicked, inside Qt's shadow tree (the window sees the tree's host).
      const target = event.composedPath()[0];
      const e = target.closest && target.closest('[data-kveldor-id]');
      if (!e || !game || typeof game.kveldorPress !== 'function')
        return;
      event.preventDefault();
      event.stopPropagation();
      game.kveldorPress(Number(e.dataset.kveldorId));
    }

    // A reader's click, heard by the window: a listener on an element of the mirror would have
    // the browsers call each element below it «clickable».
    window.addEventListener('click', function (event) {
      if (root && event.composedPath().includes(root))
        press(event);
    }, true);

    window.addEventListener('kveldor-mirror', function (event) {
      const message = JSON.parse(event.detail);
      const input = textInput();
      if (input && !input.dataset.kveldorMirrored) {
        input.dataset.kveldorMirrored = 'yes';
        input.addEventListener('focus', keepFocus);
      }
      if (message.type === 'tree') {
        tree = message.root;
        show();
      } else if (message.type === 'node') {
        update(message.node);
      } else if (message.type === 'focus') {
        if (!root)
          show();
        focus(message.id);
      }
    });

    return {
      attach: function (instance) { game = instance; },
    };
  })();

  // The game's window fitted to the screen it is on, in either orientation. The window keeps
  // its design (the same client area in Qt's frame, 870 x 602 CSS pixels at scale 1) and is
  // drawn at the largest scale at which it is wholly in view, never above 1, centred; at scale
  // 1 where it fits at its designed place, there. The game asks for the place whenever Qt's
  // screen changes (hostpage::keepInView calls kveldorWindowPlace) and moves its window there.
  // The window is scaled by a CSS transform from its top left corner: Qt takes the frame it
  // measures and the pointer's place in the window from the page as drawn, so the game gets
  // its own coordinates. Qt's canvas takes its pixel count from devicePixelRatio, which the page
  // gives Qt multiplied by the scale: one pixel of the canvas for each pixel of the device.
  const fit = (function () {
    const framed = { width: 870, height: 602 };
    const designed = { left: 71, top: 32 };
    const windowRules = `
      .qt-screen .qt-window.has-title {
        transform: scale(var(--kveldor-scale, 1)); transform-origin: 0 0;
      }`;
    let game = null;   // Qt's instance, once it is made
    let scale = 1;
    let place = [designed.left, designed.top];   // the frame's, in CSS pixels
    let styled = false;

    let owner = window;
    while (owner && !Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio'))
      owner = Object.getPrototypeOf(owner);
    const devicePixelRatio = owner && Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio');
    if (devicePixelRatio && devicePixelRatio.get && devicePixelRatio.configurable) {
      Object.defineProperty(window, 'devicePixelRatio', {
        configurable: true, enumerable: true,
        get: function () { return devicePixelRatio.get.call(window) * scale; },
      });
    }

    function viewport() {
      return { width: document.documentElement.clientWidth,
               height: document.documentElement.clientHeight };
    }
    function scaleFor(view) {
      return Math.min(1, view.width / framed.width, view.height / framed.height);
    }

    // The frame's place in CSS pixels, the page set to draw it at its scale.
    window.kveldorWindowPlace = function () {
      if (!styled) {
        const host = screen.querySelector('#qt-shadow-container');
        if (host && host.shadowRoot) {
          const style = document.createElement('style');
          style.textContent = windowRules;
          host.shadowRoot.appendChild(style);
          styled = true;
        }
      }
      const view = viewport();
      const next = scaleFor(view);
      if (next !== scale) {
        scale = next;
        screen.style.setProperty('--kveldor-scale', String(scale));
        // Qt's screen as large as the viewport in the window's own pixels: Qt keeps a pointer's
        // place within its screen, which must hold the whole window unscaled. (The screen is
        // fixed to the viewport: what lies beyond it scrolls nothing.)
        screen.style.width = 100 / scale + '%';
        screen.style.height = 100 / scale + '%';
        // Qt takes its screen's new size (it watches the browser's window, not the element)
        // and draws its windows anew at the device pixel ratio it now reads.
        if (game) {
          queueMicrotask(function () {
            game.qtResizeAllScreens(null);
            game.qtUpdateDpi();
          });
        }
      }
      turnHint();
      if (scale === 1 && designed.left + framed.width <= view.width &&
          designed.top + framed.height <= view.height)
        place = [designed.left, designed.top];
      else
        place = [Math.round((view.width - framed.width * scale) / 2),
                 Math.round((view.height - framed.height * scale) / 2)];
      followTextInput();
      return place;
    };

    // Qt's own text input element (which takes an on-screen keyboard's words) stands at the
    // text field's place in Qt's unscaled pixels: moved to where the field is drawn, or the
    // browser would scroll the page to bring the element's caret into view.
    let followed = null;
    let textInputShift = '';
    function followTextInput() {
      if (!followed) {
        followed = textInput();
        if (!followed)
          return;
        new MutationObserver(followTextInput).observe(followed,
                                                      { attributes: true, attributeFilter: ['style'] });
      }
      const left = parseFloat(followed.style.left) || 0;
      const top = parseFloat(followed.style.top) || 0;
      const shift = (place[0] - left) * (1 - scale) + 'px ' + (place[1] - top) * (1 - scale) + 'px';
      if (shift !== textInputShift) {
        textInputShift = shift;
        followed.style.translate = shift;
      }
    }
    window.addEventListener('resize', function () { turnHint(); });

    // A phone held upright draws the window at two thirds of its size held sideways: a small
    // note below the window suggests turning it, until it is turned or the note is closed.
    const hint = document.getElementById('turn-hint');
    let hintClosed = false;
    function turnHint() {
      const view = viewport();
      const sideways = scaleFor({ width: view.height, height: view.width });
      const below = (view.height - framed.height * scale) / 2;
      hint.hidden = hintClosed || !styled || !matchMedia('(pointer: coarse)').matches ||
        view.height <= view.width || sideways < 1.2 * scale || below < 64;
    }
    document.getElementById('turn-hint-close').addEventListener('click', function () {
      hintClosed = true;
      turnHint();
    });

    // On a phone or a tablet the browser's bars take part of the screen: the first tap asks for
    // the whole of it (where the browser lets a page have it; an installed game already has it).
    function wholeScreen(event) {
      if (event.pointerType === 'mouse')
        return;
      window.removeEventListener('pointerup', wholeScreen, true);
      const root = document.documentElement;
      if (!document.fullscreenElement && root.requestFullscreen &&
          matchMedia('(pointer: coarse)').matches &&
          !matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches)
        root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    }
    window.addEventListener('pointerup', wholeScreen, true);

    return {
      // Qt's instance, before the game starts. Its screen's DPI stays 96 (a DPI scale is not
      // drawn below 1); naming it lets the page have Qt read the device pixel ratio anew.
      attach: function (instance) { game = instance; game.qtFontDpi = 96; },
    };
  })();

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
    preRun: [fit.attach, mirror.attach],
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
