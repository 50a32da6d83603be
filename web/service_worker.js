// Keeps the whole game in the browser's cache so that it plays with no
// network. tools/web/offline_files.py fills in the build's version (a hash of
// its files) and each file with the SHA-256 of its contents: a new build is a
// new cache, which replaces the old one once it is complete, and never holds
// a file of another build.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'tinytaxi-' + VERSION;
// What the page downloaded itself on a visit with no copy yet (shell.html).
const FETCHED = 'tinytaxi-fetched';

self.addEventListener('install', (event) => {
  event.waitUntil(keepAll().then(() => self.skipWaiting(), async (e) => {
    await caches.delete(CACHE);
    await tell(e && e.name === 'QuotaExceededError'
      ? `the game is not kept for playing offline: the browser's storage for this site is full (${describe(e)}); ` +
        'it plays while online'
      : `the game is not kept for playing offline (${describe(e)}); it plays while online`);
    throw e;
  }));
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

async function keepAll() {
  const cache = await caches.open(CACHE);
  const fetched = await caches.open(FETCHED);
  // "./" and index.html are one file: it is fetched once, and only such a file is held twice.
  const hashes = Object.values(FILES);
  const twice = new Set(hashes.filter((h, i) => hashes.indexOf(h) !== i));
  const kept = new Map();
  for (const [file, hash] of Object.entries(FILES)) {
    const response = kept.has(hash) ? kept.get(hash).clone() : await thisBuilds(file, hash, fetched);
    if (twice.has(hash)) kept.set(hash, response.clone());
    await cache.put(file, response);
    await fetched.delete(file);
  }
}

// A file as this build has it, each file fetched at most once from the server:
// the page's own download, else the browser's HTTP cache (which asks the
// server whether it changed), else fresh from the server.
async function thisBuilds(file, hash, fetched) {
  const sources = [() => fetched.match(file), () => fetch(file), () => fetch(file, { cache: 'reload' })];
  for (const source of sources) {
    const response = await source();
    if (!response || !response.ok) continue;
    const bytes = await response.arrayBuffer();
    if (await sha256(bytes) === hash) {
      const type = response.headers.get('Content-Type');
      return new Response(bytes, type ? { headers: { 'Content-Type': type } } : {});
    }
  }
  throw new Error(`${file} on the server is not the file of build ${VERSION}`);
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

function describe(e) {
  return e && e.name ? `${e.name}: ${e.message}` : String(e);
}

// The page says it on its console: the worker has none a grown-up sees.
async function tell(text) {
  for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: 'window' })) {
    client.postMessage({ offline: text });
  }
}
