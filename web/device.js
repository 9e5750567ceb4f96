// The page's script: starts navuro or the contacts example (built by scripts/web.sh), draws the
// rectangles of each frame the device presents onto the canvas at the browser's animation
// frames, and passes the pointer, touch and keys to the device. The device and this script
// share a block of the program's memory; the word indices below are those of
// platform/backend/web/page.cpp.
//
// The page's address takes: program=navuro|contacts, screen=WxH, dpi=N, zoom=N, replay=SCRIPT
// (a gesture script, run on the virtual clock), name=NAME (the script's name in messages) and
// spy=PATTERNS (the device's message log of those messages, in the program's /spy.log).
(function () {
  'use strict';

  const W = {LOCK: 0, WIDTH: 1, HEIGHT: 2, PIXELS: 3, SERIAL: 4, TIME: 5, RECT_COUNT: 6, RECTS: 7,
             INPUT_HEAD: 39, INPUT_TAIL: 40, DOORBELL: 41, INPUTS: 42};
  const INPUT_RING = 64;
  const IN = {DOWN: 1, MOVE: 2, UP: 3, RIGHT_DOWN: 4, RIGHT_UP: 5, WHEEL: 6, KEY_DOWN: 7,
              KEY_UP: 8, SOFT_KEY: 9, CLOSE: 10};
  const WHEEL_DELTA = 120;
  // The keys the device knows, as the handheld's virtual keys.
  const VK = {ArrowUp: 0x26, ArrowDown: 0x28, ArrowLeft: 0x25, ArrowRight: 0x27, Home: 0x24,
              End: 0x23, Tab: 0x09, Enter: 0x0D, Escape: 0x1B, Shift: 0x10, Backspace: 0x08,
              PageUp: 0x21, PageDown: 0x22};
  const VK_CONTROL = 0x11;

  const PROGRAMS = {
    navuro: 'Drag the list, flick it to glide, tap an item to expand it, hold one for its index.',
    contacts: 'Drag the list, flick it to glide, tap a person for details, hold one to delete.',
  };

  const params = new URLSearchParams(location.search);
  const program = PROGRAMS[params.get('program')] ? params.get('program') : 'navuro';
  const replay = params.get('replay');
  const scriptName = params.get('name') || 'replay';
  const hint = document.getElementById('hint');
  const status = document.getElementById('status');
  const counters = document.getElementById('counters');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});

  // What a test or a curious reader can ask of the page.
  const page = {
    started: false, ended: false, exitCode: null, messages: [], runMs: null,
    produced: 0, presented: 0, frameTimes: [],
  };
  window.swipeDevice = page;

  function say(text, problem) {
    status.textContent = text;
    status.className = problem ? 'problem' : '';
  }

  document.getElementById('pick-' + program).setAttribute('aria-current', 'page');

  // ---- the screen's size and zoom ------------------------------------------------------------
  // A phone gets a screen of its own size, one screen pixel to each of its pixels, at the
  // density that keeps the device's text as large as on a 96-dpi handheld; elsewhere the
  // handheld's 240 x 320 at 96 dpi, zoomed as the desktop window is (2 at 96 dpi).
  const ratio = window.devicePixelRatio || 1;
  const phone = matchMedia('(pointer: coarse)').matches && Math.min(innerWidth, innerHeight) < 600;
  const clamp = (v, lo, hi) => Math.max(lo, Math.min(hi, Math.round(v)));
  let width = 240, height = 320, dpi = 96;
  if (phone) {
    width = clamp(innerWidth * ratio, 64, 4096);
    height = clamp((innerHeight - 120) * ratio, 64, 4096);
    dpi = clamp(96 * ratio, 48, 960);
  }
  const asked = /^(\d+)x(\d+)$/.exec(params.get('screen') || '');
  if (asked) {
    width = +asked[1];
    height = +asked[2];
  }
  if (params.get('dpi')) dpi = +params.get('dpi');
  let zoom = params.get('zoom') ? +params.get('zoom') : Math.max(1, Math.floor(192 / dpi));
  if (!params.get('zoom')) {
    while (zoom > 1 && height * zoom > innerHeight - 140) zoom--;
  }
  const cssScale = phone && !params.get('zoom') ? 1 / ratio : zoom;
  canvas.width = width;
  canvas.height = height;
  canvas.style.width = width * cssScale + 'px';
  canvas.style.height = height * cssScale + 'px';
  const image = context.createImageData(width, height);

  // ---- frames: the device's rectangles onto the canvas ---------------------------------------
  let block = 0;  // word index of the shared block, 0 while there is none
  let lastSerial = 0;
  let secondStart = performance.now(), secondFrames = 0;
  function lock(i32) {
    while (Atomics.compareExchange(i32, block + W.LOCK, 0, 1) !== 0) {
      // The device holds it only while it copies rectangles.
    }
  }

  // Copies the rectangles the device placed since the last call onto the canvas.
  function takeFrame() {
    const i32 = Module.HEAP32, u8 = Module.HEAPU8;
    const serial = Atomics.load(i32, block + W.SERIAL);
    if (serial === lastSerial) return;
    lock(i32);
    const rects = [];
    const count = i32[block + W.RECT_COUNT];
    for (let i = 0; i < count; i++) {
      const at = block + W.RECTS + 4 * i;
      rects.push([i32[at], i32[at + 1], i32[at + 2], i32[at + 3]]);
    }
    i32[block + W.RECT_COUNT] = 0;
    const time = i32[block + W.TIME] >>> 0;
    const pixels = i32[block + W.PIXELS] >>> 0;
    for (const [left, top, right, bottom] of rects) {
      for (let y = top; y < bottom; y++) {
        const from = pixels + 4 * (y * width + left);
        image.data.set(u8.subarray(from, from + 4 * (right - left)), 4 * (y * width + left));
      }
    }
    Atomics.store(i32, block + W.LOCK, 0);
    for (const [left, top, right, bottom] of rects) {
      context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
    }
    page.produced = serial;
    page.presented++;
    page.frameTimes.push(time);
    if (page.frameTimes.length > 4000) page.frameTimes.splice(0, 1000);
    secondFrames++;
    lastSerial = serial;
  }

  function drawFrame() {
    requestAnimationFrame(drawFrame);
    const now = performance.now();
    if (now - secondStart >= 1000) {
      if (page.started && !page.ended) {
        counters.textContent = secondFrames + ' frames presented in the last second';
      }
      secondStart = now;
      secondFrames = 0;
    }
    flushInput();
    if (block) takeFrame();
  }
  requestAnimationFrame(drawFrame);

  // ---- input: the page's events into the device's ring ---------------------------------------
  const pending = [];
  function send(kind, x, y, value) {
    if (replay !== null || page.ended) return;
    pending.push([kind, x | 0, y | 0, value | 0]);
    flushInput();
  }
  function flushInput() {
    if (!block || !pending.length) return;
    const i32 = Module.HEAP32;
    while (pending.length) {
      const head = Atomics.load(i32, block + W.INPUT_HEAD);
      const tail = Atomics.load(i32, block + W.INPUT_TAIL);
      if (((head - tail) | 0) >= INPUT_RING) break;  // the rest go at the next frame
      const at = block + W.INPUTS + 4 * ((head >>> 0) % INPUT_RING);
      const event = pending.shift();
      for (let k = 0; k < 4; k++) Atomics.store(i32, at + k, event[k]);
      Atomics.store(i32, block + W.INPUT_HEAD, (head + 1) | 0);
    }
    Atomics.add(i32, block + W.DOORBELL, 1);
    Atomics.notify(i32, block + W.DOORBELL);
  }

  function screenPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * width / r.width),
            Math.floor((e.clientY - r.top) * height / r.height)];
  }
  // One finger or the left button is the stylus; a second finger meanwhile is ignored.
  let stylus = null, rightButton = false;
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    if (e.pointerType === 'mouse' && e.button === 2) {
      rightButton = true;
      send(IN.RIGHT_DOWN, ...screenPoint(e));
    } else if (stylus === null && e.button === 0) {
      stylus = e.pointerId;
      send(IN.DOWN, ...screenPoint(e));
    } else {
      return;
    }
    canvas.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId !== stylus && !(rightButton && e.pointerType === 'mouse')) return;
    const all = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const one of all.length ? all : [e]) send(IN.MOVE, ...screenPoint(one));
    e.preventDefault();
  });
  function release(e) {
    if (e.pointerId === stylus) {
      stylus = null;
      send(IN.UP, ...screenPoint(e));
    } else if (rightButton && e.pointerType === 'mouse' && (e.button === 2 || e.type !== 'pointerup')) {
      rightButton = false;
      send(IN.RIGHT_UP, ...screenPoint(e));
    }
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.deltaY) send(IN.WHEEL, ...screenPoint(e), e.deltaY < 0 ? WHEEL_DELTA : -WHEEL_DELTA);
  }, {passive: false});

  function key(e, down) {
    if (e.key === 'F1' || e.key === 'F2') {
      if (down && !e.repeat) send(IN.SOFT_KEY, 0, 0, e.key === 'F1' ? 1 : 2);
    } else if (e.ctrlKey && (e.key === 'q' || e.key === 'a')) {
      // The accelerators see the letter with Control held, as the desktop window sends them.
      if (down && !e.repeat) {
        const letter = e.key.toUpperCase().charCodeAt(0);
        send(IN.KEY_DOWN, 0, 0, VK_CONTROL);
        send(IN.KEY_DOWN, 0, 0, letter);
        send(IN.KEY_UP, 0, 0, letter);
        send(IN.KEY_UP, 0, 0, VK_CONTROL);
      }
    } else if (VK[e.key] !== undefined && !e.altKey && !e.metaKey) {
      send(down ? IN.KEY_DOWN : IN.KEY_UP, 0, 0, VK[e.key]);
    } else {
      return;
    }
    e.preventDefault();
  }
  document.addEventListener('keydown', (e) => key(e, true));
  document.addEventListener('keyup', (e) => key(e, false));
  for (const which of [1, 2]) {
    document.getElementById('softkey' + which).addEventListener('click', () => {
      send(IN.SOFT_KEY, 0, 0, which);
      canvas.focus();
    });
  }

  // ---- a gesture script ----------------------------------------------------------------------
  document.getElementById('script-file').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    const next = new URLSearchParams(location.search);
    next.set('replay', await file.text());
    next.set('name', file.name);
    location.search = next.toString();
  });
  function offerSnapshots() {
    // The script's snapshot lines wrote PNG files into the program's files: each as a link.
    const links = document.getElementById('snapshots');
    for (const line of replay.split('\n')) {
      const m = /^\s*snapshot\s+(\S+)/.exec(line);
      if (!m) continue;
      try {
        const data = Module.FS.readFile(m[1]);
        const a = document.createElement('a');
        a.href = URL.createObjectURL(new Blob([data], {type: 'image/png'}));
        a.download = m[1].split('/').pop();
        a.textContent = a.download;
        links.append(a, ' ');
      } catch (err) {
        // A snapshot the script did not reach.
      }
    }
    if (links.childNodes.length) document.getElementById('replay').open = true;
  }

  // ---- starting the program ------------------------------------------------------------------
  function threadsMissing() {
    if (!window.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined') {
      return 'This page runs the device on WebAssembly threads, which need cross-origin ' +
        'isolation: its host must send Cross-Origin-Opener-Policy: same-origin and ' +
        'Cross-Origin-Embedder-Policy: require-corp (see docs/web.md).';
    }
    try {
      new WebAssembly.Memory({initial: 1, maximum: 1, shared: true});
    } catch (err) {
      return 'This browser has no WebAssembly threads, which the device runs on.';
    }
    return null;
  }

  async function start() {
    const missing = threadsMissing();
    if (missing) {
      hint.textContent = '';
      say(missing, true);
      return;
    }
    hint.textContent = replay !== null ? 'Replaying ' + scriptName + ' on the virtual clock.'
      : PROGRAMS[program] + (phone ? ' The buttons below are the soft keys.' : ' F1 and F2 are the soft keys.');
    const table = await (await fetch('fonts/faces.txt')).text();
    const files = table.split('\n').filter((l) => l && l[0] !== '#').map((l) => l.split('\t')[0]);
    const fonts = await Promise.all(files.map(async (f) =>
      [f, new Uint8Array(await (await fetch('fonts/' + f)).arrayBuffer())]));

    const args = ['--screen', width + 'x' + height, '--dpi', String(dpi)];
    // The script is a file in the program's working folder, under its own name where it has one.
    if (replay !== null) args.push('--replay', scriptName.replace(/[^\w.-]/g, '_'));
    if (params.get('spy')) args.push('--spy', '/spy.log', '--spy-filter', params.get('spy'));
    window.Module = {
      arguments: args,
      thisProgram: program,
      preRun: [() => {
        const FS = Module.FS;
        FS.mkdir('/fonts');
        for (const [name, data] of fonts) FS.writeFile('/fonts/' + name, data);
        FS.writeFile('/fonts/faces.txt', table);
        if (replay !== null) FS.writeFile(args[args.indexOf('--replay') + 1], replay);
        page.started = performance.now();
      }],
      print: (line) => page.messages.push(line),
      printErr: (line) => {
        page.messages.push(line);
        console.warn(line);
      },
      // The device's block, or 0 when the device lets it go: what it placed last is shown.
      deviceScreen: (address) => {
        if (!address && block) takeFrame();
        block = address >>> 2;
        flushInput();
      },
      onExit: (code) => {
        page.ended = true;
        page.runMs = performance.now() - page.started;
        page.exitCode = code;
        const bad = page.messages.filter((m) => m.startsWith(program + ': '));
        if (code === 2 && bad.length) {
          say(bad[bad.length - 1], true);
        } else if (replay !== null) {
          say('The script has ended' + (code ? ' (exit code ' + code + ').' : '.'));
          offerSnapshots();
        } else {
          say(program + ' has ended' + (code ? ' (exit code ' + code + ')' : '') + '. Reload the page to start it again.');
        }
      },
      onAbort: (what) => {
        page.ended = true;
        say(program + ' stopped: ' + what, true);
      },
    };
    const script = document.createElement('script');
    script.src = program + '.js';
    document.body.append(script);
  }
  start().catch((err) => say('The page could not start ' + program + ': ' + err, true));
})();
