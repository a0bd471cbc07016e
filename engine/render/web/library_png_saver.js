// The browser's own PNG encoder for the pictures the game saves
// (png_saver.cpp in the browser build). A 2D canvas takes the straight
// pixels and encodes them outside the game's frames; pictures are encoded
// one after another, in the order asked, so the last picture asked for a
// name is the one that stays. The PNG goes back to ff_png_encoded, which
// writes the file as every build does.
mergeInto(LibraryManager.library, {
  $ffPngSaver: {
    queue: null,  // the promise of the last picture asked for

    // The PNG of straight RGBA pixels, as bytes.
    encode: function(rgba, width, height) {
      var image = new ImageData(rgba, width, height);
      var canvas;
      if (typeof OffscreenCanvas !== 'undefined') {
        canvas = new OffscreenCanvas(width, height);
      } else {
        canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
      }
      // Kept on the CPU, so the pixels go in and out exactly.
      canvas.getContext('2d', {willReadFrequently: true}).putImageData(image, 0, 0);
      var blob = canvas.convertToBlob ? canvas.convertToBlob({type: 'image/png'}) :
          new Promise(function(resolve, reject) {
            canvas.toBlob(function(b) {
              if (b) resolve(b); else reject(new Error('the canvas gave no picture'));
            }, 'image/png');
          });
      return blob.then(function(b) { return b.arrayBuffer(); }).then(function(bytes) {
        return new Uint8Array(bytes);
      });
    },
  },

  ff_png_encode_in_browser__deps: ['$ffPngSaver', 'malloc', 'free'],
  ff_png_encode_in_browser: function(id, pixels, width, height) {
    var rgba = new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4));
    var done = function(png) {
      var at = png ? _malloc(png.length) : 0;
      if (at) HEAPU8.set(png, at);
      Module['_ff_png_encoded'](id, at, at ? png.length : -1);
      if (at) _free(at);
    };
    ffPngSaver.queue = (ffPngSaver.queue || Promise.resolve()).then(function() {
      return ffPngSaver.encode(rgba, width, height);
    }).then(done, function(e) {
      console.warn('frostfable: the browser cannot encode a picture: ' + e);
      done(null);
    });
  },
});
