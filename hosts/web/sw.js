// Keeps FrostFable for offline play from the first visit. When this worker
// installs it stores every file of the game (the list below, made at build
// time by Workbox's build tools with a revision per file) and it then serves
// them from that store. A new build is a new worker with a new list: it
// stores what changed beside the old files and waits; the page lets it take
// over at its next load, before the game starts (page.js), so a running game
// never gets files of another build. Storing the new files, and throwing the
// old ones away once it has taken over, is Workbox's precaching.
//
// The page hears how it went as messages {frostfable: 'offline', action, ...}:
// 'stored' (everything is kept), 'failed' (storing was refused: the storage
// is full, or a file could not be fetched) and 'missing' (a file has gone
// from the store and the network cannot give it back).
'use strict';

importScripts('workbox/workbox-core.prod.js', 'workbox/workbox-routing.prod.js',
              'workbox/workbox-strategies.prod.js', 'workbox/workbox-precaching.prod.js');

var FILES = self.__WB_MANIFEST;

function tellPages(message) {
  message.frostfable = 'offline';
  return self.clients.matchAll({includeUncontrolled: true, type: 'window'}).then(function(pages) {
    pages.forEach(function(page) { page.postMessage(message); });
  });
}

// The page that asked for a file, or every page when it is not known yet.
function tellPage(event, message) {
  var id = event && (event.clientId || event.resultingClientId);
  if (!id) return tellPages(message);
  message.frostfable = 'offline';
  return self.clients.get(id).then(function(page) {
    return page ? page.postMessage(message) : tellPages(message);
  });
}

function fileName(url) {
  return new URL(url).pathname.replace(/^.*\//, '') || 'index.html';
}

// A file missing from the store (a damaged or partly cleared store) comes
// from the network when there is one; Workbox puts it back, as every file's
// integrity is known. Without a network the page is told which file is gone.
var missingFile = {
  handlerDidError: function(info) {
    if (info.event && info.event.type === 'install') return undefined;
    var name = fileName(info.request.url);
    var why = name + ' is missing from the offline copy and the network cannot be reached; ' +
              'connect to the network and reload';
    tellPage(info.event, {action: 'missing', file: name, error: why});
    if (info.request.mode === 'navigate') {
      return new Response('<!doctype html><meta charset="utf-8"><title>FrostFable</title>' +
                          '<p>FrostFable cannot start: ' + why + '.</p>',
                          {status: 503, headers: {'content-type': 'text/html; charset=utf-8'}});
    }
    return new Response(why, {status: 503, statusText: 'Missing from the offline copy'});
  },
};

var precache = new workbox.precaching.PrecacheController({plugins: [missingFile]});
precache.addToCacheList(FILES);

self.addEventListener('install', function(event) {
  event.waitUntil(precache.install(event).then(function() {
    return tellPages({action: 'stored', files: FILES.length});
  }, function(error) {
    var quota = error && error.name === 'QuotaExceededError';
    var why = quota ? 'the browser\'s storage for this site is full' :
                      'a file of the game could not be fetched (' + (error && error.message) + ')';
    return tellPages({action: 'failed', quota: quota, error: why}).then(function() { throw error; });
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(precache.activate(event));
});

// The page of a new load asks a waiting worker to take over before its game starts.
self.addEventListener('message', function(event) {
  if (event.data && event.data.frostfable === 'take-over') self.skipWaiting();
});

// The page's own parameters (?seed=, ?record=...) and "/" still find the stored files.
workbox.routing.registerRoute(new workbox.precaching.PrecacheRoute(
    precache, {ignoreURLParametersMatching: [/.*/], directoryIndex: 'index.html', cleanURLs: false}));
