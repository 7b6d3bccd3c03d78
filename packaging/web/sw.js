// SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The service worker: keeps the game's files, so that the installed game starts without a network
// and a later visit loads nothing but this file, which the browser compares with the server's.
// tools/website.py writes the list of files with their SHA-256 and the cache's name, a digest of
// them all: a new build is a new worker with a cache of its own.
//
// A page and its .wasm always come from one build. Each worker answers only from its own cache,
// which holds one build, checked file by file against the digests. A new worker waits until no
// page of the old one is open (no skipWaiting, no clients.claim): a page keeps the worker it
// started with, so its scripts and its .wasm are of its build. The new one then takes over at
// the next visit and deletes the old caches.
'use strict';

const CACHE = '@CACHE_NAME@';
const KEPT = @KEPT_FILES@;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, b => b.toString(16).padStart(2, '0')).join('');
}

// A file of this build from the network, as the digest says; the browser's cache first (the
// page has just loaded the same files), the server itself where that copy is of another build.
async function fetchChecked(name) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(name, { cache: mode });
    if (!response.ok)
      continue;
    const body = await response.arrayBuffer();
    if (await sha256(body) === KEPT[name])
      // Kept decoded, with its type (a .wasm compiles as it streams only as application/wasm).
      return new Response(body, { status: 200, headers: {
        'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' } });
  }
  throw new Error(`${name} on the server is not of this build`);
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // All or none: a build with a file missing or changed is not installed.
    const responses = await Promise.all(Object.keys(KEPT).map(fetchChecked));
    await Promise.all(Object.keys(KEPT).map((name, i) => cache.put(name, responses[i])));
  })().catch(async error => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name.startsWith('kveldor-puzzle-'))
        await caches.delete(name);
    }
  })());
});

// The kept file a request is for (the start page for the site's folder), or null.
function keptName(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return null;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' && request.mode === 'navigate')
    name = 'index.html';
  return Object.hasOwn(KEPT, name) ? name : null;
}

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET')
    return;
  const name = keptName(event.request);
  if (name === null)
    return;   // the notices, the licences: from the network, as without a worker
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(name);
    if (kept)
      return kept;
    // Not kept (the cache was cleared under the worker): only this build's file will do.
    const fresh = await fetchChecked(name);
    await cache.put(name, fresh.clone());
    return fresh;
  })());
});
