// Keeps the whole game in the browser's cache so that it plays with no
// network. tools/web/offline_files.py fills in the build's version (a hash of
// its files) and their list: a new build is a new cache, which replaces the
// old one once it is complete.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'tinytaxi-' + VERSION;

self.addEventListener('install', (event) => {
  // Every file fresh from the server, or the new version is not taken at all.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tinytaxi-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page's options are in its query,
// so that is not part of the match); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
