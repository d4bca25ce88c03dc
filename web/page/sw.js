'use strict';
// Keeps the lesson for use without a network: the page, its manifest and
// icons are stored on the first visit and served from the store from then
// on. Each build names its store after a hash of what it stores, so a new
// build installs a fresh store and drops the old one.
const Version = '@VERSION@';
const Files = [/*@FILES@*/];
const Page = '@PAGE@';
const Store = `cycloid-lesson-${Version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const store = await caches.open(Store);
    // Past any HTTP cache: the files of this build, not older copies.
    await store.addAll(Files.map((file) => new Request(file, { cache: 'reload' })));
    // The open page holds all it needs: the new build may take over at once.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('cycloid-lesson-') && name !== Store)
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin)
    return;
  event.respondWith((async () => {
    const store = await caches.open(Store);
    let stored = await store.match(request, { ignoreSearch: true });
    // The folder itself opens the lesson.
    if (!stored && request.mode === 'navigate' && url.pathname === new URL('./', self.location).pathname)
      stored = await store.match(Page);
    return stored || fetch(request);
  })());
});
