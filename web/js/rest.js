// The asset set's rest (web/stage_assets.py's pack), loaded behind the first screens into the
// asset folder, for web/RestOfData.cpp; the page's bar follows it.
mergeInto(LibraryManager.library, {
  $LumisetteRest: {
    // The pack's bytes as they come, with the page's bar told after each piece.
    download: function(url, total) {
      var page = window.lumisettePage;
      return fetch(url).then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        var reader = response.body.getReader(), pieces = [], done = 0;
        var next = function() {
          return reader.read().then(function(piece) {
            if (piece.done) {
              var whole = new Uint8Array(done), at = 0;
              pieces.forEach(function(p) { whole.set(p, at); at += p.length; });
              return whole.buffer;
            }
            pieces.push(piece.value);
            done += piece.value.length;
            if (page) page.restProgress(done, total);
            return next();
          });
        };
        return next();
      });
    },

    // Files and links into `folder`; throws on a pack that does not hold what it says.
    unpack: function(buffer, folder) {
      var bytes = new Uint8Array(buffer);
      var view = new DataView(buffer);
      if (bytes.length < 4) throw new Error('the pack is cut off');
      var length = view.getUint32(0);
      if (4 + length > bytes.length) throw new Error('the pack is cut off');
      var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
      var at = 4 + length;
      index.files.forEach(function(file) {
        if (at + file[1] > bytes.length) throw new Error('the pack is cut off at ' + file[0]);
      });
      if (at + index.files.reduce(function(sum, f) { return sum + f[1]; }, 0) !== bytes.length) {
        throw new Error('the pack is not as long as its index says');
      }
      index.files.forEach(function(file) {
        FS.writeFile(folder + '/' + file[0], bytes.subarray(at, at + file[1]));
        at += file[1];
      });
      index.aliases.forEach(function(alias) {
        try {
          FS.symlink(alias[1], folder + '/' + alias[0]);
        } catch (e) {
          console.warn('rest: cannot link ' + alias[0] + ' to ' + alias[1]);
        }
      });
      return index.files.length;
    },
  },

  lumisette_rest_load__deps: ['$LumisetteRest', '$FS', 'lumisette_rest_arrived'],
  lumisette_rest_load: function(folder) {
    var path = UTF8ToString(folder);
    var files = window.LUMISETTE_FILES || {};
    var url = files['rest.pack'];
    var page = window.lumisettePage;
    var tries = 0;
    var attempt = function() {
      tries++;
      LumisetteRest.download(url, window.LUMISETTE_REST_BYTES || 0).then(function(buffer) {
        var count = LumisetteRest.unpack(buffer, path);
        console.log('rest: ' + count + ' files arrived');
        if (page) page.restArrived();
        _lumisette_rest_arrived();
      }).catch(function(error) {
        // A scene that needs the rest waits behind its fade meanwhile.
        console.warn('rest: ' + error + '; trying again');
        if (page) page.restWaiting(tries);
        setTimeout(attempt, Math.min(10000, 1000 * tries));
      });
    };
    if (!url) {
      console.warn('rest: the page names no pack; nothing more arrives');
      return;
    }
    attempt();
  },
});
