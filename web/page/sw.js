'use strict';
// Keeps the lesson for use without a network: the page, its manifest and
// icons are stored on the first visit and served from the store from then
// on. Each build names its store after its folder and a hash of what it
// stores, so a new build installs a fresh store and drops the old one of
// its own folder, and never another folder's: one site may serve several
// builds side by side.
const Version = '@VERSION@';
const Files = [/*@FILES@*/];
const Page = '@PAGE@';
const Folder = new URL('./', self.location).pathname;
const StorePrefix = `cycloid-lesson ${Folder} `;
const Store = `${StorePrefix}${Version}`;
// The names earlier builds gave their stores, whatever their folder.
const OldStore = /^cycloid-lesson-[0-9a-f]{16}$/;

// Whether a store is this folder's own: named so, or named the old way and
// holding this folder's page and no other folder's page or files.
async function ownStore(name) {
  if (name.startsWith(StorePrefix))
    return true;
  if (!OldStore.test(name))
    return false;
  const page = new URL(Page, self.location);
  const kept = (await (await caches.open(name)).keys()).map((request) => new URL(request.url));
  const otherPage = (url) => url.pathname.endsWith('/index.html') && url.href !== page.href;
  return kept.some((url) => url.href === page.href) &&
         kept.every((url) => url.origin === page.origin && url.pathname.startsWith(Folder) && !otherPage(url));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const store = await caches.open(Store);
      // Past any HTTP cache: the files of this build, not older copies.
      await store.addAll(Files.map((file) => new Request(file, { cache: 'reload' })));
    } catch (error) {
      // Dropped, the worker cannot be asked: the open pages are told why.
      const name = error && error.name ? error.name : String(error);
      for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true }))
        client.postMessage({ installFailed: name });
      throw error;
    }
    // The open page holds all it needs: the new build may take over at once.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== Store && await ownStore(name))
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
