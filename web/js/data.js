// The game's data folder kept across visits (IndexedDB through Emscripten's IDBFS) and the
// photo offered as a download; for web/PersistentData.cpp and web/PhotoDownload.cpp.
mergeInto(LibraryManager.library, {
  $LumisetteData: {
    mount: null,
    running: false,  // a write-back is under way
    again: false,    // another was asked for meanwhile

    status: function() {
      var page = window.lumisette = window.lumisette || {};
      page.dataSaving = LumisetteData.running;
    },

    log: function(text) {
      var length = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(length);
      stringToUTF8(text, pointer, length);
      _lumisette_data_log(pointer);
      _free(pointer);
    },

    writeBack: function() {
      var data = LumisetteData;
      data.running = true;
      data.again = false;
      data.status();
      FS.syncfs(false, function(error) {
        if (error) data.log('cannot keep the data folder for the next visit: ' + error);
        if (data.again) return data.writeBack();
        data.running = false;
        data.status();
      });
    },
  },

  lumisette_data_mount__deps: ['$LumisetteData', '$IDBFS', 'lumisette_data_log', 'malloc', 'free'],
  lumisette_data_mount: function(directory, ready) {
    var path = UTF8ToString(directory);
    var done = function() { {{{ makeDynCall('v', 'ready') }}}(); };
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
      LumisetteData.mount = path;
    } catch (e) {
      LumisetteData.log('no lasting data folder at ' + path + ': ' + e);
      return done();
    }
    // The game starts only once the folder holds what the last visit left.
    FS.syncfs(true, function(error) {
      if (error) {
        // No IndexedDB to speak of (a private window, a browser without it): the folder
        // lasts for this visit, and no write-back is tried (each would fail the same way).
        LumisetteData.log('the last visit\'s data cannot be read (' + error +
                          '); this visit\'s files last until the page closes');
        LumisetteData.mount = null;
      }
      LumisetteData.status();
      done();
    });
  },

  lumisette_data_write_back__deps: ['$LumisetteData'],
  lumisette_data_write_back: function() {
    var data = LumisetteData;
    if (!data.mount) return;
    // One write-back at a time: IDBFS compares the folder with the database as a whole.
    if (data.running) {
      data.again = true;
      return;
    }
    data.writeBack();
  },

  lumisette_offer_download: function(name, bytes, size, type) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)});
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Long enough for the browser to have taken the file.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  },
});
