// The site's copy for playing offline. The build writes its version (a hash of every file) and
// the list of its files in place of the two marks below, so each build is a new worker with a
// cache of its own: the page is always answered from one build's files, never from two.
'use strict';

const Version = '@ORVAK_SITE_VERSION@';
const Files = [@ORVAK_SITE_FILES@];
const Prefix = `orvak ${self.registration.scope} `;
const Cache = Prefix + Version;

// The whole build is fetched afresh (past the HTTP cache) before this worker may take over.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then(
      (cache) => cache.addAll(Files.map((file) => new Request(file, { cache: 'reload' })))));
});

// Taking over deletes the copies of earlier builds of this site.
self.addEventListener('activate', (event) => {
  const deleteOthers = (names) => Promise.all(
      names.filter((name) => name.startsWith(Prefix) && name !== Cache)
          .map((name) => caches.delete(name)));
  event.waitUntil(caches.keys().then(deleteOthers).then(() => self.clients.claim()));
});

// A page that has not been played yet asks a new build's worker to take over at once.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') {
    self.skipWaiting();
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only the site's own files: not another site's, nor a blob the page made (a saved game).
  if (request.method !== 'GET' || url.origin !== self.location.origin ||
      !url.protocol.startsWith('http')) {
    return;
  }
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(Cache)
      .then((cache) => cache.match(key, { ignoreSearch: true }))
      .then((copy) => copy || fetch(request)));
});
