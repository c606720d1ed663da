// Loads the game into the page and stands in for what a desktop gives it: the title bar that
// shows its caption, a screen reader's announcements, and the end of the program. Fits the
// window to the screen, and keeps a copy of the game for playing offline.
'use strict';

(() => {
  const element = (id) => document.getElementById(id);
  const screen = element('screen');
  const status = element('status');
  const progress = element('progress');

  // The window is fitted by zooming the whole page through its viewport, as a phone's browser
  // zooms any page. Qt takes the viewport's zoom into the pixel ratio it draws with, and the
  // canvas keeps its size in the page's own pixels, so what Qt draws and where a touch lands
  // still agree. (A CSS transform would scale the canvas behind Qt's back: Qt then takes the
  // scaled size for its screen while it reads clicks unscaled.)
  // A finger gets the largest window that fits; a mouse the window's own size, or smaller where
  // that does not fit. Returns the zoom asked for.
  const viewport = document.querySelector('meta[name="viewport"]');
  const touch = matchMedia('(pointer: coarse)');
  const room = document.querySelector('main');
  function fit() {
    if (element('window').hidden)
      return 1;
    const { width, height, scale } = visualViewport;
    const fits = Math.min(width * scale / room.offsetWidth, height * scale / room.offsetHeight);
    const zoom = Math.floor((touch.matches ? fits : Math.min(fits, 1)) * 1000) / 1000;
    const content = `width=${Math.ceil(width * scale / zoom)}, initial-scale=${zoom}`;
    if (viewport.content !== content)
      viewport.content = content;
    return zoom;
  }

  // Desktop browsers zoom no page by its viewport tag. Where the window is too large for theirs,
  // Qt draws it smaller itself, as on a denser screen, by the scale it is started with: such a
  // page fits the browser's window as it was when the game started.
  let qtScale = 1;
  function scaleForQt() {
    const zoom = fit();
    if (zoom >= 1 || Math.abs(visualViewport.scale - zoom) < 0.01)
      return 1;
    const { offsetWidth: width, offsetHeight: height } = element('window');
    const { clientWidth, clientHeight } = document.documentElement;
    const fits = Math.min((clientWidth - room.offsetWidth + width) / width, (clientHeight - room.offsetHeight + height) / height);
    return Math.floor(fits * 1000) / 1000;
  }

  // Qt draws at the screen's pixel ratio times the viewport's zoom, but never finer than the
  // ratio itself: a page zoomed in (a window filling a tablet) would be drawn soft. Qt is told
  // the ratio of the device's own pixels to the page's.
  // Where Qt's own scale shrinks the window, Qt 6.4 would draw it at that many of the device's
  // pixels a pixel of its own, and loses what it draws there: below one, the controls' frames
  // and labels; at a fraction above, a frame's line here and there. There it draws at a whole
  // number of the device's pixels, and the browser shrinks the canvas to its place.
  const ratio = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio')
    ?? Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: () => {
      const own = ratio.get.call(window) * Math.max(visualViewport.scale, 1);
      return qtScale < 1 ? Math.ceil(own * qtScale) / qtScale : own;
    },
  });

  function problem(text) {
    const shown = document.createElement('p');
    shown.className = 'problem';
    shown.setAttribute('role', 'alert');
    shown.textContent = text;
    screen.replaceChildren(shown);
  }

  function hasWebGL() {
    const canvas = document.createElement('canvas');
    return Boolean(canvas.getContext('webgl2') || canvas.getContext('webgl'));
  }

  // The program, read in pieces so that the player sees how far the download has come.
  async function download(url, expectedSize) {
    const response = await fetch(url);
    if (!response.ok)
      throw new Error(`${url}: ${response.status}`);
    const reader = response.body.getReader();
    const pieces = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      pieces.push(value);
      received += value.length;
      const part = Math.min(received / expectedSize, 1);
      progress.value = part;
      status.textContent = `読み込み中… ${Math.floor(part * 100)}%`;
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes;
  }

  function loadScript(url) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${url} did not load`));
      document.head.append(script);
    });
  }

  // A line for a live region to read out, which keeps only the last few. Once read out, a line
  // leaves what a reader finds when it reads the page: the history holds every score, and the
  // mirror every control. Hidden, not only hidden from readers: WebKitGTK still gives those
  // lines' words to the region.
  const readOutWithin = 2000;
  function addLine(region, text, kept) {
    const line = document.createElement('p');
    line.textContent = text;
    region.append(line);
    setTimeout(() => { line.hidden = true; }, readOutWithin);
    while (region.childElementCount > kept)
      region.firstElementChild.remove();
  }

  // What the program tells the page (ui/platform_web.cpp).
  const page = {
    caption(text) {
      document.title = text;
      element('caption').textContent = text;
    },
    windowSize(width, height) {
      screen.style.width = `${width * qtScale}px`;
      screen.style.height = `${height * qtScale}px`;
      fit();
    },
    announce(line) {
      addLine(element('announcer'), line, 10);
    },
    // What a desktop reader would say of the focus, a menu, the caption, a line for each key.
    speak(words) {
      addLine(element('speech'), words, 5);
    },
    mirror(controls) {
      mirrorChildren(mirror, JSON.parse(controls));
    },
    alert(text) {
      const region = element('alert');
      region.replaceChildren();
      if (text) {
        const shown = document.createElement('p');
        shown.textContent = text;
        region.append(shown);
      }
    },
    ended() {
      element('window').hidden = true;
      element('ended').hidden = false;
      element('again').focus();
    },
  };

  // The window's controls again as hidden HTML, for a screen reader's own ways through a page
  // (its browse mode, its list of buttons). Each element stands for the control at its path
  // and asks the program to do on the control what activating the element means. Elements are
  // kept and changed in place, so that the one a reader is on stays.
  const mirror = element('mirror');

  function mirrorChildren(parent, nodes) {
    const paths = new Set(nodes.map((node) => node.path));
    for (const old of [...parent.children]) {
      if (old.dataset.path && !paths.has(old.dataset.path))
        old.remove();
    }
    for (const node of nodes) {
      let shown = [...parent.children].find((child) => child.dataset.path === node.path);
      if (!shown || shown.dataset.kind !== kindOf(node)) {
        shown?.remove();
        shown = mirrorElement(node);
        parent.append(shown);
      }
      mirrorState(shown, node);
    }
  }

  // A menu item that opens a menu stands beside that menu, as ARIA's menus have it.
  function opener(shown) {
    return shown.dataset.kind === 'submenu' ? shown.firstElementChild : shown;
  }

  function kindOf(node) {
    if (node.role === 'textbox' && node.readOnly)
      return 'history';
    if (node.role === 'menuitem' && node.children)
      return 'submenu';
    return node.role || 'group';
  }

  function mirrorElement(node) {
    const kind = kindOf(node);
    const program = () => window.zarnProgram;
    let shown;
    // The mirror's controls are found by a reader's own navigation, never by Tab, which stays
    // in the window's own round of controls.
    if (kind === 'button') {
      shown = document.createElement('button');
      shown.type = 'button';
      shown.tabIndex = -1;
      shown.addEventListener('click', () => program().zarnActivate(node.path));
    } else if (kind === 'textbox') {
      shown = document.createElement('input');
      shown.type = 'text';
      shown.tabIndex = -1;
      shown.addEventListener('input', () => program().zarnType(node.path, shown.value));
      shown.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          program().zarnEnter(node.path);
        }
      });
    } else {
      shown = document.createElement('div');
      const roles = { history: 'textbox', group: 'group', text: null };
      const role = kind in roles ? roles[kind] : kind;
      if (role)
        shown.setAttribute('role', role);
      if (kind === 'history') {
        shown.setAttribute('aria-readonly', 'true');
        shown.setAttribute('aria-multiline', 'true');
        shown.tabIndex = -1;
      }
      let item = shown;
      if (kind === 'submenu') {
        shown.setAttribute('role', 'none');
        item = document.createElement('div');
        item.setAttribute('role', 'menuitem');
        item.setAttribute('aria-haspopup', 'menu');
        item.setAttribute('aria-expanded', 'false');
        shown.append(item);
      }
      if (kind === 'menuitem' || kind === 'menuitemradio' || kind === 'submenu') {
        item.tabIndex = -1;
        // An item that opens a menu shows or hides it here (a menu is shown only while open, as
        // a reader reads out a menu that shows); any other does its command, and the menus close.
        const activate = () => {
          if (kind === 'submenu') {
            item.setAttribute('aria-expanded', String(item.getAttribute('aria-expanded') !== 'true'));
            return;
          }
          for (const open of mirror.querySelectorAll('[aria-expanded="true"]'))
            open.setAttribute('aria-expanded', 'false');
          program().zarnActivate(node.path);
        };
        item.addEventListener('click', activate);
        item.addEventListener('keydown', (event) => {
          if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            activate();
          }
        });
      }
    }
    shown.dataset.path = node.path;
    shown.dataset.kind = kind;
    return shown;
  }

  function mirrorState(shown, node) {
    const kind = shown.dataset.kind;
    const item = opener(shown);
    const setAttribute = (name, value) => {
      if (value === null)
        item.removeAttribute(name);
      else if (item.getAttribute(name) !== value)
        item.setAttribute(name, value);
    };
    // A locked button or field is locked as HTML has it, which every browser tells a reader.
    if (kind === 'button' || kind === 'textbox')
      shown.disabled = node.disabled;
    else
      setAttribute('aria-disabled', node.disabled ? 'true' : null);
    if (kind === 'menuitemradio')
      setAttribute('aria-checked', String(node.checked));
    if (['button', 'menuitem', 'menuitemradio', 'submenu', 'text'].includes(kind)) {
      const label = item.firstChild?.nodeType === Node.TEXT_NODE ? item.firstChild : null;
      if (label?.data !== node.name) {
        label?.remove();
        item.prepend(document.createTextNode(node.name));
      }
    } else if (node.name) {
      setAttribute('aria-label', node.name);
    }
    if (kind === 'textbox' && shown.value !== (node.text ?? ''))
      shown.value = node.text ?? '';
    if (kind === 'history') {
      const lines = (node.text ?? '').split('\n').filter(Boolean);
      if ([...shown.children].map((line) => line.textContent).join('\n') !== lines.join('\n')) {
        shown.replaceChildren(...lines.map((text) => {
          const line = document.createElement('p');
          line.textContent = text;
          return line;
        }));
      }
      return;
    }
    if (node.children)
      mirrorChildren(shown, node.children);
  }

  // Qt asks for the clipboard's permissions as it starts and drops the answers; WebKit knows
  // neither permission and refuses both, which would reach the console as uncaught errors.
  function dropRefusedPermissions() {
    const permissions = navigator.permissions;
    const query = permissions?.query;
    if (!query)
      return;
    permissions.query = (descriptor) => {
      const answer = query.call(permissions, descriptor);
      answer.catch(() => {});
      return answer;
    };
  }

  async function start() {
    if (typeof WebAssembly !== 'object') {
      problem('このブラウザーは WebAssembly に対応していないため、Zarn を遊べません。新しいブラウザーでお試しください。');
      return;
    }
    if (!hasWebGL()) {
      problem('このブラウザーでは WebGL が使えないため、Zarn を遊べません。WebGL (ハードウェア アクセラレーション) を有効にするか、別のブラウザーでお試しください。');
      return;
    }
    element('again').addEventListener('click', () => location.reload());
    try {
      const [program] = await Promise.all([
        download(screen.dataset.wasm, Number(screen.dataset.wasmSize)),
        loadScript(screen.dataset.program),
      ]);
      status.textContent = '起動中…';
      dropRefusedPermissions();
      await new Promise((drawn) => requestAnimationFrame(drawn));
      qtScale = scaleForQt();
      document.querySelector('.title-bar').style.zoom = qtScale;
      page.windowSize(screen.offsetWidth, screen.offsetHeight);
      // A program cut short or built for something else fails to compile; the runtime would
      // wait for it for ever.
      // The running program, where its tests can ask it what it draws.
      window.zarnProgram = await new Promise((started, failed) => {
        createQtAppInstance({
          qtContainerElements: [screen],
          zarnPage: page,
          // No input method: the phone's own keyboard would cover half the window, and the key
          // pad is there for the fingers. A keyboard that is plugged in still types.
          preRun: [(module) => {
            module.ENV.QT_IM_MODULE = 'none';
            if (qtScale !== 1)
              module.ENV.QT_SCALE_FACTOR = String(qtScale);
          }],
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(program, imports)
              .then(({ instance, module }) => receive(instance, module), failed);
            return {};
          },
          onAbort() {
            problem('エラーが起きたため、Zarn を続けられません。ページを読み込み直してください。');
          },
        }).then(started, failed);
      });
    } catch (error) {
      console.error(error);
      problem('Zarn を読み込めませんでした。通信を確かめて、ページを読み込み直してください。');
      return;
    }
    element('loading').remove();
    const canvas = screen.querySelector('canvas');
    // Qt makes the canvas editable, to receive the clipboard's events, and means to keep the
    // phone's keyboard away from it, but sets a property of the wrong name.
    canvas.inputMode = 'none';
    // WebKitGTK gives Shift+Tab no name: Qt, which reads keys by name, would take it for a
    // letter, and the browser would take the focus out of the window. It reaches the window as
    // Tab, with Shift, as in other browsers.
    for (const type of ['keydown', 'keyup']) {
      screen.addEventListener(type, (event) => {
        if (event.key !== 'Unidentified' || event.code !== 'Tab')
          return;
        event.preventDefault();
        event.stopPropagation();
        const { shiftKey, ctrlKey, altKey, metaKey, repeat } = event;
        event.target.dispatchEvent(new KeyboardEvent(type, {
          key: 'Tab', code: 'Tab', shiftKey, ctrlKey, altKey, metaKey, repeat, bubbles: true, cancelable: true,
        }));
      }, true);
    }
    // Tab goes round the window's controls, as Qt takes it, and never on to the page's.
    canvas.addEventListener('keydown', (event) => {
      if (event.key === 'Tab')
        event.preventDefault();
    });
    // Keys reach the game at once, without a first click into it.
    canvas.focus();
  }

  fit();
  visualViewport.addEventListener('resize', fit);
  touch.addEventListener('change', fit);
  // After one visit the game plays offline. The copy is made once the game has started, so
  // that it does not slow the first visit down.
  start().then(() => navigator.serviceWorker?.register('sw.js')).catch(() => {});
})();
