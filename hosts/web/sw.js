// Keeps FrostFable for offline play: every file of the game's folder is
// fetched from the network when there is one (so an update is seen at once)
// and kept; without a network the kept copy is served.
'use strict';

var CACHE = 'frostfable';

self.addEventListener('install', function() { self.skipWaiting(); });
self.addEventListener('activate', function(e) { e.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function(e) {
  var request = e.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  e.respondWith(fetch(request).then(function(response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function(cache) { cache.put(request, copy); });
    }
    return response;
  }, function() {
    return caches.open(CACHE).then(function(cache) {
      return cache.match(request, {ignoreSearch: true});
    }).then(function(kept) {
      return kept || Response.error();
    });
  }));
});
