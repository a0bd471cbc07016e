// Web Audio for the game's sounds (web_audio_backend.cpp). Files come from
// the emscripten file system, are decoded once by the browser and kept.
// The context starts suspended, as browsers require: the first touch, click
// or key of the player resumes it, and the music that was asked for before
// then starts from its beginning.
mergeInto(LibraryManager.library, {
  $ffAudio__deps: ['$FS'],
  $ffAudio__postset: 'ffAudio.listenForFirstTouch();' +
                     'Module["ffAudioStatus"] = function() { return ffAudio.status(); };',
  $ffAudio: {
    context: null,
    effectsGain: null,
    musicGain: null,
    effectsVolume: 1,
    musicVolume: 1,
    buffers: {},  // path -> promise of the decoded buffer (null when it cannot be decoded)
    decoded: {},  // path -> buffer, once decoded
    // id -> {source} while playing, {pending: true} while its file decodes,
    // {waiting: effect} for a loop asked for before the first touch
    effects: {},
    nextId: 1,
    started: 0,   // effects that reached the speakers
    music: null,  // {path, loop, source}
    gestures: ['pointerup', 'touchend', 'mouseup', 'keydown', 'click'],

    ensureContext: function() {
      if (ffAudio.context) return ffAudio.context;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      var ctx = ffAudio.context = new Context();
      ffAudio.effectsGain = ctx.createGain();
      ffAudio.effectsGain.gain.value = ffAudio.effectsVolume;
      ffAudio.effectsGain.connect(ctx.destination);
      ffAudio.musicGain = ctx.createGain();
      ffAudio.musicGain.gain.value = ffAudio.musicVolume;
      ffAudio.musicGain.connect(ctx.destination);
      return ctx;
    },

    unlocked: function() {
      return !!ffAudio.context && ffAudio.context.state === 'running';
    },

    listenForFirstTouch: function() {
      var resume = function() {
        var ctx = ffAudio.ensureContext();
        if (!ctx) return;
        ctx.resume().then(function() {
          ffAudio.gestures.forEach(function(type) {
            window.removeEventListener(type, resume, true);
          });
          Object.keys(ffAudio.effects).forEach(function(id) {
            var waiting = ffAudio.effects[id].waiting;
            if (waiting) ffAudio.play(+id, waiting);
          });
        }, function() {});
      };
      ffAudio.gestures.forEach(function(type) { window.addEventListener(type, resume, true); });
    },

    // The decoded file, as a promise; null when the file cannot be read.
    decode: function(path) {
      if (path in ffAudio.buffers) return ffAudio.buffers[path];
      var ctx = ffAudio.ensureContext();
      if (!ctx) return null;
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return null;
      }
      // decodeAudioData takes the buffer over: hand it a copy.
      var copy = bytes.slice().buffer;
      ffAudio.buffers[path] = new Promise(function(resolve) {
        ctx.decodeAudioData(copy, resolve, function() { resolve(null); });
      }).then(function(buffer) {
        if (buffer) {
          ffAudio.decoded[path] = buffer;
        } else {
          console.warn('audio: cannot decode ' + path);
        }
        return buffer;
      });
      return ffAudio.buffers[path];
    },

    // From where a pause left it (its offset into the buffer), unless paused.
    startMusic: function(music, buffer) {
      if (music.paused) return;
      var ctx = ffAudio.context;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = music.loop;
      source.connect(ffAudio.musicGain);
      source.start(0, music.offset || 0);
      music.startedAt = ctx.currentTime - (music.offset || 0);
      music.source = source;
    },

    // effect: {path, loop, pitch, pan, gain}
    startEffect: function(id, buffer, effect) {
      var ctx = ffAudio.context;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = effect.loop;
      source.playbackRate.value = effect.pitch;
      var node = source;
      if (effect.gain !== 1) {
        var g = ctx.createGain();
        g.gain.value = effect.gain;
        node.connect(g);
        node = g;
      }
      if (effect.pan !== 0 && ctx.createStereoPanner) {
        var p = ctx.createStereoPanner();
        p.pan.value = effect.pan;
        node.connect(p);
        node = p;
      }
      node.connect(ffAudio.effectsGain);
      source.onended = function() {
        if (ffAudio.effects[id] && ffAudio.effects[id].source === source) delete ffAudio.effects[id];
      };
      source.start();
      ffAudio.effects[id] = {source: source};
      ffAudio.started++;
    },

    // Starts the effect now if its file is decoded, else once it is (unless stopped meanwhile).
    play: function(id, effect) {
      var buffer = ffAudio.decoded[effect.path];
      if (buffer) {
        ffAudio.startEffect(id, buffer, effect);
        return;
      }
      ffAudio.effects[id] = {pending: true};
      ffAudio.buffers[effect.path].then(function(buffer) {
        var now = ffAudio.effects[id];
        if (buffer && now && now.pending) ffAudio.startEffect(id, buffer, effect);
      });
    },

    stop: function(id) {
      var effect = ffAudio.effects[id];
      if (!effect) return;
      delete ffAudio.effects[id];
      if (effect.source) effect.source.stop();
    },

    status: function() {
      var music = ffAudio.music;
      return {
        state: ffAudio.context ? ffAudio.context.state : 'none',
        music: music ? music.path : null,
        musicPlaying: !!(music && music.source) && ffAudio.unlocked(),
        musicVolume: ffAudio.musicVolume,
        effectsVolume: ffAudio.effectsVolume,
        effectsStarted: ffAudio.started,
      };
    },
  },

  ff_audio_play_music__deps: ['$ffAudio'],
  ff_audio_play_music: function(pathPtr, loop) {
    var path = UTF8ToString(pathPtr);
    var decoding = ffAudio.decode(path);
    if (!decoding) return 0;
    if (ffAudio.music && ffAudio.music.source) ffAudio.music.source.stop();
    var music = ffAudio.music = {path: path, loop: !!loop, source: null};
    decoding.then(function(buffer) {
      if (buffer && ffAudio.music === music) ffAudio.startMusic(music, buffer);
    });
    return 1;
  },

  ff_audio_stop_music__deps: ['$ffAudio'],
  ff_audio_stop_music: function() {
    if (ffAudio.music && ffAudio.music.source) ffAudio.music.source.stop();
    ffAudio.music = null;
  },

  ff_audio_set_music_paused__deps: ['$ffAudio'],
  ff_audio_set_music_paused: function(paused) {
    var music = ffAudio.music;
    if (!music || music.paused === !!paused) return;
    music.paused = !!paused;
    if (paused && music.source) {
      var played = ffAudio.context.currentTime - music.startedAt;
      music.offset = played % music.source.buffer.duration;
      music.source.stop();
      music.source = null;
    } else if (!paused && ffAudio.decoded[music.path]) {
      ffAudio.startMusic(music, ffAudio.decoded[music.path]);
    }
  },

  ff_audio_play_effect__deps: ['$ffAudio'],
  ff_audio_play_effect: function(pathPtr, loop, pitch, pan, gain) {
    var path = UTF8ToString(pathPtr);
    if (!ffAudio.decode(path)) return 0;
    var id = ffAudio.nextId++;
    var effect = {path: path, loop: !!loop, pitch: pitch, pan: pan, gain: gain};
    if (ffAudio.unlocked()) {
      ffAudio.play(id, effect);
    } else if (effect.loop) {
      // Before the first touch the browser keeps the page silent: a loop
      // waits for it, a one-off sound is dropped.
      ffAudio.effects[id] = {waiting: effect};
    }
    return id;
  },

  ff_audio_stop_effect__deps: ['$ffAudio'],
  ff_audio_stop_effect: function(id) {
    ffAudio.stop(id);
  },

  ff_audio_stop_all_effects__deps: ['$ffAudio'],
  ff_audio_stop_all_effects: function() {
    Object.keys(ffAudio.effects).forEach(function(id) { ffAudio.stop(id); });
  },

  ff_audio_set_volumes__deps: ['$ffAudio'],
  ff_audio_set_volumes: function(effects, music) {
    ffAudio.effectsVolume = effects;
    ffAudio.musicVolume = music;
    if (ffAudio.effectsGain) ffAudio.effectsGain.gain.value = effects;
    if (ffAudio.musicGain) ffAudio.musicGain.gain.value = music;
  },

  ff_audio_preload__deps: ['$ffAudio'],
  ff_audio_preload: function(pathPtr) {
    return ffAudio.decode(UTF8ToString(pathPtr)) ? 1 : 0;
  },
});
