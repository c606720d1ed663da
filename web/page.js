// Loads the game into the page and stands in for what a desktop gives it: the title bar that
// shows its caption, a screen reader's announcements, and the end of the program.
'use strict';

(() => {
  const element = (id) => document.getElementById(id);
  const screen = element('screen');
  const status = element('status');
  const progress = element('progress');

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

  // What the program tells the page (ui/platform_web.cpp).
  const page = {
    caption(text) {
      document.title = text;
      element('caption').textContent = text;
    },
    windowSize(width, height) {
      screen.style.width = `${width}px`;
      screen.style.height = `${height}px`;
    },
    announce(line) {
      const log = element('announcer');
      const entry = document.createElement('p');
      entry.textContent = line;
      log.append(entry);
      while (log.childElementCount > 10)
        log.firstElementChild.remove();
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
      await createQtAppInstance({
        qtContainerElements: [screen],
        zarnPage: page,
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(program, imports).then(({ instance, module }) => receive(instance, module));
          return {};
        },
        onAbort() {
          problem('エラーが起きたため、Zarn を続けられません。ページを読み込み直してください。');
        },
      });
    } catch (error) {
      console.error(error);
      problem('Zarn を読み込めませんでした。通信を確かめて、ページを読み込み直してください。');
      return;
    }
    element('loading').remove();
    // Keys reach the game at once, without a first click into it.
    screen.querySelector('canvas')?.focus();
  }

  start();
})();
