// The service worker: keeps one build's files (FILES, name -> SHA-256, above) in a cache of
// its own so that the game opens without the network, and replaces them whole with the next
// build's. make_site.py writes BUILD and FILES above this line.
'use strict';

const PREFIX = 'lumisette-';
const CACHE = PREFIX + BUILD;
const scope = new URL(self.registration.scope);

function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  // A visit by any address of the page ("?start=...") is the page.
  if (request.mode === 'navigate' && (name === 'index.html' || name === '')) return 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

async function sha256(buffer) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(bytes, b => b.toString(16).padStart(2, '0')).join('');
}

// The file from the network (not the HTTP cache, which may hold the same damage), only if
// its bytes are this build's; null otherwise.
async function download(name, cache) {
  const response = await fetch(new Request(name, { cache: 'reload' }));
  if (!response.ok) return null;
  const body = await response.arrayBuffer();
  if (await sha256(body) !== FILES[name]) return null;
  const kept = new Response(body, { headers: response.headers });
  if (cache) await cache.put(name, kept.clone());
  return kept;
}

// Every file of the build, checked, into a cache of its own; the build is taken only once
// the cache holds all of them (a failure leaves the old build in place).
self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of Object.keys(FILES)) {
      if (await cache.match(name)) continue;
      // The HTTP cache has the hashed files the page just loaded; the page is asked again.
      const response = await fetch(new Request(name, { cache: name.match(/\.[0-9a-f]{16}\./)
                                                          ? 'default' : 'no-cache' }));
      const body = await response.arrayBuffer();
      if (!response.ok || await sha256(body) !== FILES[name]) {
        throw new Error(name + ' is not this build\'s');
      }
      await cache.put(name, new Response(body, { headers: response.headers }));
    }
    await self.skipWaiting();
  })());
});

// Complete, the new build's cache replaces every other.
self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function answer(name, request) {
  const cache = await caches.open(CACHE);
  if (name === 'index.html') {
    // The page from the network when there is one, so that a new build is seen at once; the
    // kept one without.
    try {
      const response = await fetch(request);
      if (response.ok) return response;
    } catch (offline) {
      // kept below
    }
  }
  const kept = await cache.match(name);
  if (kept) {
    const body = await kept.clone().arrayBuffer();
    if (await sha256(body) === FILES[name]) return kept;
    // A damaged copy is never used: dropped and fetched again.
    await cache.delete(name);
  }
  const fresh = await download(name, cache).catch(() => null);
  if (fresh) return fresh;
  return new Response('Lumisette: ' + name + ' is damaged or missing here and cannot be ' +
                      'fetched again without the network.', {
    status: 503, headers: { 'Content-Type': 'text/plain; charset=utf-8' },
  });
}

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  // Files of other builds (an older page still open) and anything else: the network.
  if (!name) return;
  event.respondWith(answer(name, event.request));
});
