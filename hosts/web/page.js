// The page side of FrostFable in a browser, run before the game starts
// (emscripten --pre-js). It
// - turns the page's options into the program's command line: URL
//   parameters ?seed=N&scene=NAME&level=N&script=FILE (a script file of this
//   site) and ?record=1 (the game played by hand is recorded as a script and
//   offered for download), or window.frostfableOptions = {seed, scene,
//   level, script: TEXT} set by whoever opens the page before it loads (a test);
// - sends the game's log lines to the console as ordinary messages, only
//   its warnings and errors as warnings and errors;
// - mounts the writable directory from IndexedDB and copies it back after
//   each saved file (a failed save is logged and the game goes on);
// - opens the links the game hands out (after its own parental gate);
// - turns the browser's back action into the game's back key, and asks
//   before the game is left (the host's exit question);
// - keeps the game for offline play (sw.js; a new build stored at an earlier
//   visit takes over before the game starts) and publishes window.frostfable,
//   which tests and the benchmark read:
//     events        every event of the game and the page, in order
//     clock()       the game's clock in seconds
//     firstFrameMs  performance.now() when the first frame was drawn
//     frameWorkMs   the work of the last frames, in milliseconds
//     readFile(n)   a file of the writable directory (Uint8Array) or null
//     sound()       the state of the page's sound
//     readPlist(t)  how this browser reads a property list (as the particle
//                   files are read): {hasRoot, entries [{key, kind, text}], error}
//     finishRecording()  with ?record=1: ends the recording with its quit
//                   line and gives its text (it stays in the writable directory)
var ffPage = (function() {
  'use strict';

  var WRITABLE = '/writable';
  var SCRIPT = '/run/script.txt';
  var RECORDING = 'recording.txt';
  var LOAD_TIMEOUT_MS = 4000;
  var FRAMES_KEPT = 600;

  var api = window.frostfable = {
    events: [],
    firstFrameMs: null,
    frameWorkMs: [],
    readFile: function(name) {
      try {
        return FS.readFile(WRITABLE + '/' + name);
      } catch (e) {
        return null;
      }
    },
    clock: function() {
      return running ? Module['_ff_web_clock']() : 0;
    },
    sound: function() {
      return Module['ffAudioStatus'] ? Module['ffAudioStatus']() : null;
    },
    readPlist: function(text) {
      return running ? JSON.parse(ccall('ff_web_read_plist', 'string', ['string'], [text])) : null;
    },
    finishRecording: function() {
      if (!recording || !running) return null;
      Module['_ff_web_finish_recording']();
      var bytes = api.readFile(RECORDING);
      return bytes ? new TextDecoder().decode(bytes) : null;
    },
  };

  function status(text) {
    var el = document.getElementById('status');
    if (!el) return;
    el.textContent = text;
    el.hidden = !text;
  }
  // Why the game cannot start stays on the page: the loaders' progress does not cover it.
  var stopped = false;
  function cannotStart(why) {
    stopped = true;
    status('FrostFable cannot start: ' + why);
  }


  // Page events reach the game's log once the game is running.
  var running = false;
  var waitingEvents = [];
  function emit(ev) {
    if (!running) {
      waitingEvents.push(ev);
      return;
    }
    ccall('ff_web_emit', null, ['string'], [JSON.stringify(ev)]);
  }

  function isWebLink(url) {
    try {
      var protocol = new URL(url).protocol;
      return protocol === 'https:' || protocol === 'http:';
    } catch (e) {
      return false;
    }
  }

  // A short note at the top of the page that goes by itself (nothing the game waits on).
  var NOTICE_MS = 8000;
  function notice(text) {
    var el = document.getElementById('notice');
    if (!el) return;
    el.textContent = text;
    el.hidden = false;
    setTimeout(function() { el.hidden = true; }, NOTICE_MS);
  }

  // --- options -> command line ---
  var options = {};
  var query = new URLSearchParams(location.search);
  ['seed', 'scene', 'level', 'script'].forEach(function(key) {
    if (query.has(key)) options[key] = query.get(key);
  });
  var given = window.frostfableOptions || {};
  var scriptText = typeof given.script === 'string' ? given.script : null;
  ['seed', 'scene', 'level'].forEach(function(key) {
    if (given[key] !== undefined) options[key] = String(given[key]);
  });
  var args = [];
  ['seed', 'scene', 'level'].forEach(function(key) {
    if (options[key] !== undefined) args.push('--' + key, options[key]);
  });
  var scriptUrl = null;
  if (scriptText === null && options.script) {
    var url = new URL(options.script, location.href);
    // Only this site's own scripts: a link must not play input of someone else's.
    if (url.origin === location.origin) {
      scriptUrl = url.href;
    } else {
      console.error('frostfable: the script must come from this site, not ' + url.origin);
    }
  }
  if (scriptText !== null || scriptUrl) args.push('--script', SCRIPT);
  var recording = query.get('record') === '1' && scriptText === null && !scriptUrl;
  if (recording) args.push('--record', WRITABLE + '/' + RECORDING);
  Module['arguments'] = args;

  // The game writes its log lines, its warnings ("warning: ...") and why it
  // cannot start ("frostfable: ...") to stderr; emscripten's own failures
  // ("Aborted(...)") come the same way.
  Module['print'] = function(text) { console.log(text); };
  Module['printErr'] = function(text) {
    if (/^warning: /.test(text)) {
      console.warn(text);
    } else if (/^(frostfable: |Aborted\()/.test(text)) {
      console.error(text);
      if (/^frostfable: /.test(text)) cannotStart(text.replace(/^frostfable: /, ''));
    } else {
      console.log(text);
    }
  };
  Module['setStatus'] = function(text) {
    if (api.firstFrameMs === null && text && !stopped) status('Loading FrostFable…');
  };

  // --- the writable directory, kept in IndexedDB ---
  var storage = {
    loaded: false,  // only a directory that was read back may be written over
    busy: false,
    again: false,
    refused: false,

    load: function(done) {
      FS.mkdir(WRITABLE);
      FS.mount(IDBFS, {}, WRITABLE);
      var finished = false;
      var finish = function(error) {
        if (finished) return;
        finished = true;
        storage.loaded = !error;
        if (error) {
          console.warn('frostfable: the saved files cannot be read (' + error + '); ' +
                       'this visit keeps its files only until the page closes');
        }
        emit({ev: 'storage', action: 'load', ok: !error, error: error ? String(error) : undefined});
        done();
      };
      // Without IndexedDB emscripten's file system would abort the whole game.
      if (!window.indexedDB) {
        finish('this browser keeps no files here (no IndexedDB)');
        return;
      }
      setTimeout(function() { finish('IndexedDB does not answer'); }, LOAD_TIMEOUT_MS);
      try {
        FS.syncfs(true, function(err) { finish(err ? String(err.message || err) : null); });
      } catch (e) {
        finish(String(e.message || e));
      }
    },

    save: function() {
      if (!storage.loaded) {
        if (!storage.refused) {
          storage.refused = true;
          emit({ev: 'storage', action: 'save', ok: false,
                error: 'the saved files were not read at the start, so nothing is written over them'});
        }
        return;
      }
      if (storage.busy) {
        storage.again = true;
        return;
      }
      storage.busy = true;
      var finish = function(error) {
        storage.busy = false;
        if (error) console.warn('frostfable: cannot keep the saved files: ' + error);
        emit({ev: 'storage', action: 'save', ok: !error, error: error || undefined});
        if (storage.again) {
          storage.again = false;
          storage.save();
        }
      };
      try {
        FS.syncfs(false, function(err) { finish(err ? String(err.message || err) : null); });
      } catch (e) {
        finish(String(e.message || e));
      }
    },
  };

  // --- links out of the game (asked by the game's own parental gate first) ---
  function openLink(url) {
    if (isWebLink(url)) window.open(url, '_blank', 'noopener,noreferrer');
  }

  // --- the host's exit question ---
  // The game asks to leave (the back key on its title): the page asks first,
  // as the phone's app does; only "Yes" leaves. "No", Escape or the back
  // action close the question and the game goes on.
  var exitQuestion = {
    el: function(id) { return document.getElementById(id); },
    isOpen: function() { return !exitQuestion.el('leave').hidden; },
    ask: function() {
      if (exitQuestion.isOpen()) return;
      exitQuestion.el('leave').hidden = false;
      exitQuestion.el('leave-no').focus();
      emit({ev: 'exit', action: 'asked'});
    },
    close: function(choice) {
      exitQuestion.el('leave').hidden = true;
      exitQuestion.el('leave-no').blur();
      emit({ev: 'exit', action: choice});
    },
    install: function() {
      exitQuestion.el('leave-no').addEventListener('click', function() { exitQuestion.close('stay'); });
      exitQuestion.el('leave-form').addEventListener('submit', function(e) {
        e.preventDefault();
        exitQuestion.close('leave');
        backAction.leave();
      });
      // Escape answers "No" and goes no further: the game must not hear it as its back key.
      window.addEventListener('keyup', function(e) {
        if (exitQuestion.isOpen() && (e.key === 'Escape' || e.key === 'Backspace')) {
          e.stopPropagation();
          exitQuestion.close('stay');
        }
      }, true);
    },
  };

  // --- the browser's back action ---
  // One extra history entry, made on the player's first touch (browsers skip
  // entries a page adds without one), catches the back action; it is made
  // again on the next touch.
  var backAction = {
    armed: false,
    leaving: false,
    arm: function() {
      if (backAction.armed || backAction.leaving) return;
      history.pushState({frostfable: 'back'}, '');
      backAction.armed = true;
    },
    popped: function() {
      if (backAction.leaving || !backAction.armed) return;
      backAction.armed = false;
      if (exitQuestion.isOpen()) {
        exitQuestion.close('stay');
      } else if (running) {
        Module['_ff_web_back']();
      }
    },
    // "Yes" to the exit question: back past the game's page.
    leave: function() {
      backAction.leaving = true;
      history.go(backAction.armed ? -2 : -1);
      // Still here a moment later: the game's page was the first one, nothing to go back to.
      setTimeout(function() { backAction.leaving = false; }, 1000);
    },
    install: function() {
      window.addEventListener('popstate', backAction.popped);
      ['pointerup', 'touchend', 'keyup'].forEach(function(type) {
        window.addEventListener(type, backAction.arm, true);
      });
    },
  };

  // --- the recording, offered for download ---
  var recordingSave = {
    install: function() {
      var button = document.getElementById('record-save');
      if (!recording || !button) return;
      button.hidden = false;
      button.addEventListener('click', function() {
        var text = api.finishRecording();
        if (text === null) return;
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
        link.download = 'frostfable-' + RECORDING;
        link.click();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 0);
        button.textContent = 'Recording saved';
        emit({ev: 'recording', action: 'saved', bytes: text.length});
      });
    },
  };

  // --- the offline copy (sw.js) ---
  // A new build that an earlier visit stored waits until this load: it takes
  // over before the game starts, and the page loads again from it. What the
  // worker reports (stored, refused, a file gone from the store) reaches the
  // event log, the console and, where the player needs to know, the page.
  var offline = {
    heard: function(e) {
      var m = e.data;
      if (!m || m.frostfable !== 'offline') return;
      if (m.action === 'stored') {
        emit({ev: 'offline', action: 'stored', files: m.files});
      } else if (m.action === 'failed') {
        console.warn('frostfable: the game is not kept for offline play: ' + m.error);
        notice('FrostFable is not kept for offline play: ' + m.error + '.');
        emit({ev: 'offline', action: 'failed', quota: m.quota, error: m.error});
      } else if (m.action === 'missing') {
        console.warn('frostfable: ' + m.error);
        cannotStart(m.error + '.');
        emit({ev: 'offline', action: 'missing', file: m.file});
      }
    },
    followed: null,
    follow: function(registration, worker) {
      if (!worker || worker === offline.followed) return;
      offline.followed = worker;
      worker.addEventListener('statechange', function() {
        if (worker.state === 'activated') emit({ev: 'offline', action: 'ready'});
        if (worker.state === 'installed' && registration.active && registration.active !== worker) {
          emit({ev: 'offline', action: 'update-waiting'});
        }
      });
    },
    takeOver: function(worker, start) {
      status('Starting the new version of FrostFable…');
      worker.addEventListener('statechange', function() {
        if (worker.state === 'activated') location.reload();
        if (worker.state === 'redundant') start();
      });
      worker.postMessage({frostfable: 'take-over'});
    },
    available: function() { return 'serviceWorker' in navigator && window.isSecureContext; },
    // As the page loads: the worker's reports may come before the game's start-up.
    listen: function() {
      if (offline.available()) navigator.serviceWorker.addEventListener('message', offline.heard);
    },
    // At start-up: calls start() when the game may start.
    install: function(start) {
      if (!offline.available()) {
        start();
        return;
      }
      navigator.serviceWorker.register('sw.js').then(function(registration) {
        if (registration.waiting && registration.active) {
          offline.takeOver(registration.waiting, start);
          return;
        }
        offline.follow(registration, registration.installing);
        registration.addEventListener('updatefound', function() {
          offline.follow(registration, registration.installing);
        });
        if (registration.active) emit({ev: 'offline', action: 'ready'});
        // A new build on the server is stored while this one plays (without a network this fails quietly).
        registration.update().catch(function() {});
        start();
      }, function(e) {
        console.warn('frostfable: no offline copy: ' + e);
        start();
      });
    },
  };

  // --- scripted input performed by the page's driver ---
  function driver() {
    return typeof window.ffPerformInput === 'function' ? window.ffPerformInput : null;
  }
  // Steps come in canvas pixels; the driver works in the page's CSS pixels.
  function performInput(steps) {
    var canvas = document.getElementById('canvas');
    var rect = canvas.getBoundingClientRect();
    var k = rect.width / canvas.width;
    steps.forEach(function(step) {
      if (step.x === undefined) return;
      step.x = rect.left + step.x * k;
      step.y = rect.top + step.y * k;
    });
    Promise.resolve()
        .then(function() { return driver()(steps); })
        .catch(function(e) { console.error('frostfable: the input driver failed: ' + e); })
        .then(function() { Module['_ff_web_input_done'](); });
  }

  // --- start-up ---
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    addRunDependency('ff-storage');
    storage.load(function() { removeRunDependency('ff-storage'); });
    addRunDependency('ff-offline');
    offline.install(function() { removeRunDependency('ff-offline'); });
    if (scriptText !== null || scriptUrl) {
      FS.mkdirTree('/run');
      addRunDependency('ff-script');
      var text = scriptText !== null ? Promise.resolve(scriptText) : fetch(scriptUrl).then(function(r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      });
      text.then(function(t) {
        FS.writeFile(SCRIPT, t);
        removeRunDependency('ff-script');
      }, function(e) {
        cannotStart('cannot read the script ' + scriptUrl + ' (' + e.message + ')');
      });
    }
  });
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function() {
    running = true;
    waitingEvents.splice(0).forEach(emit);
  });

  exitQuestion.install();
  backAction.install();
  offline.listen();
  recordingSave.install();

  return {
    publish: function(ev) { api.events.push(ev); },
    openLink: openLink,
    exitQuestion: exitQuestion,
    storage: storage,
    driver: driver,
    performInput: performInput,
    firstFrame: function() {
      api.firstFrameMs = performance.now();
      status('');
    },
    frameWorked: function(ms) {
      api.frameWorkMs.push(ms);
      if (api.frameWorkMs.length > FRAMES_KEPT) api.frameWorkMs.shift();
    },
  };
})();
