// Web Audio for engine/audio/WebAudio.cpp: decoded buffers by number, voices by number. The
// rules (what waits, what is dropped, volumes) live in C++; this side only makes the sound.
// The context starts suspended until the page is touched, clicked or typed on, as browsers
// require; `lumisette_audio_allowed` tells the engine once it runs.
mergeInto(LibraryManager.library, {
  $LumisetteAudio: {
    context: null,
    buffers: {},  // number -> AudioBuffer
    // number -> {buffer, loop, rate, offset (s into the buffer when paused or started),
    // source (null while paused), startedAt (context time), gainNode, last (node to output)}
    voices: {},
    told: false,

    gestures: ['pointerup', 'mousedown', 'touchend', 'keydown', 'click'],

    unlock: function() {
      var audio = LumisetteAudio;
      if (audio.context && audio.context.state !== 'running') {
        var resumed = audio.context.resume();  // no promise in older Safari
        if (resumed && resumed.catch) resumed.catch(function() {});
      }
    },

    tellWhenRunning: function() {
      var audio = LumisetteAudio;
      if (audio.told || audio.context.state !== 'running') return;
      audio.told = true;
      audio.gestures.forEach(function(name) {
        window.removeEventListener(name, audio.unlock, true);
      });
      _lumisette_audio_allowed();
    },

    // Where a voice has got to in its buffer, in seconds.
    position: function(voice) {
      var played = voice.offset;
      if (voice.source) {
        played += (LumisetteAudio.context.currentTime - voice.startedAt) * voice.rate;
      }
      var length = voice.buffer.duration;
      return voice.loop ? played % length : Math.min(played, length);
    },

    play: function(number, voice) {
      var audio = LumisetteAudio;
      var source = audio.context.createBufferSource();
      source.buffer = voice.buffer;
      source.loop = voice.loop;
      source.playbackRate.value = voice.rate;
      source.connect(voice.gainNode);
      source.onended = function() {
        // Stopping and pausing end a source too; only the voice's own end is told.
        if (audio.voices[number] !== voice || voice.source !== source) return;
        delete audio.voices[number];
        _lumisette_audio_ended(number);
      };
      voice.source = source;
      voice.startedAt = audio.context.currentTime;
      source.start(0, voice.offset);
    },

    halt: function(voice) {
      if (!voice.source) return;
      var source = voice.source;
      voice.source = null;
      try { source.stop(); } catch (e) {}
      source.disconnect();
    },
  },

  lumisette_audio_open__deps: ['$LumisetteAudio', 'lumisette_audio_allowed'],
  lumisette_audio_open: function() {
    var audio = LumisetteAudio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      audio.context = new Context();
    } catch (e) {
      return 0;
    }
    audio.context.onstatechange = audio.tellWhenRunning;
    audio.gestures.forEach(function(name) {
      window.addEventListener(name, audio.unlock, true);
    });
    // Some pages may play at once (a browser that allows it, a test's flag).
    setTimeout(audio.tellWhenRunning, 0);
    return 1;
  },

  lumisette_audio_decode__deps: ['$LumisetteAudio', 'lumisette_audio_decoded', 'malloc', 'free'],
  lumisette_audio_decode: function(number, bytes, size) {
    var audio = LumisetteAudio;
    var data = HEAPU8.slice(bytes, bytes + size).buffer;
    var answer = function(buffer, problem) {
      if (buffer) audio.buffers[number] = buffer;
      var text = problem ? String(problem) : '';
      var length = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(length);
      stringToUTF8(text, pointer, length);
      _lumisette_audio_decoded(number, buffer ? 1 : 0, pointer);
      _free(pointer);
    };
    try {
      // The callback form: older Safari returns no promise. Where one comes back, its
      // rejection is the error callback's and must not count as unhandled.
      var promise = audio.context.decodeAudioData(data, function(buffer) { answer(buffer, ''); },
          function(error) { answer(null, error || 'cannot be decoded'); });
      if (promise && promise.catch) promise.catch(function() {});
    } catch (e) {
      answer(null, e);
    }
  },

  lumisette_audio_start__deps: ['$LumisetteAudio'],
  lumisette_audio_start: function(number, bufferNumber, loop, rate, pan, gain) {
    var audio = LumisetteAudio;
    var buffer = audio.buffers[bufferNumber];
    if (!buffer) return;
    var context = audio.context;
    var voice = {buffer: buffer, loop: !!loop, rate: rate, offset: 0, source: null};
    voice.gainNode = context.createGain();
    voice.gainNode.gain.value = gain;
    var last = voice.gainNode;
    if (pan !== 0 && context.createStereoPanner) {
      var panner = context.createStereoPanner();
      panner.pan.value = pan;
      voice.gainNode.connect(panner);
      last = panner;
    }
    last.connect(context.destination);
    voice.last = last;
    audio.voices[number] = voice;
    audio.play(number, voice);
  },

  lumisette_audio_stop__deps: ['$LumisetteAudio'],
  lumisette_audio_stop: function(number) {
    var audio = LumisetteAudio;
    var voice = audio.voices[number];
    if (!voice) return;
    delete audio.voices[number];
    audio.halt(voice);
    voice.gainNode.disconnect();
    voice.last.disconnect();
  },

  lumisette_audio_pause__deps: ['$LumisetteAudio'],
  lumisette_audio_pause: function(number) {
    var audio = LumisetteAudio;
    var voice = audio.voices[number];
    if (!voice || !voice.source) return;
    voice.offset = audio.position(voice);
    audio.halt(voice);
  },

  lumisette_audio_resume__deps: ['$LumisetteAudio'],
  lumisette_audio_resume: function(number) {
    var audio = LumisetteAudio;
    var voice = audio.voices[number];
    if (!voice || voice.source) return;
    audio.play(number, voice);
  },

  lumisette_audio_gain__deps: ['$LumisetteAudio'],
  lumisette_audio_gain: function(number, gain) {
    var voice = LumisetteAudio.voices[number];
    if (voice) voice.gainNode.gain.value = gain;
  },
});
