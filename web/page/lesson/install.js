'use strict';
// The page of the lesson: elements, events, and the core's drawings replayed
// onto the canvas. Every rule of the lesson (what Start accepts, which step
// comes next, what is drawn where) is asked of the module.

// The build's folder, served over http(s), holds the lesson as an app to
// install that works offline: its index.html is this page with the
// manifest linked, and the service worker that keeps it lies beside it.
// The page on its own (from disk, or served alone) asks for nothing.
(function installable() {
  if (location.protocol !== 'http:' && location.protocol !== 'https:')
    return;
  if (!document.querySelector('link[rel="manifest"]') || !('serviceWorker' in navigator))
    return; // not the app's page, not a secure origin, or a browser without
  window.addEventListener('load', () => {
    // Without the worker the lesson works all the same, only not offline.
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`オフライン用の保存ができませんでした: ${error && error.message ? error.message : error}`);
    });
  });
})();
