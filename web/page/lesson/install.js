// The build's folder, served over http(s), holds the lesson as an app to
// install that works offline: its index.html is this page with the
// manifest linked, and the service worker that keeps it lies beside it.
// The page on its own (from disk, or served alone) asks for nothing.
// Without the worker the lesson works all the same, only not offline: the
// status line says why (the browser refused the worker, or the worker could
// not store the files: the storage full, a file not fetched).
import { LessonFailures } from '../failures.js';
import { say } from './report.js';

export function setUpInstall() {
  if (location.protocol !== 'http:' && location.protocol !== 'https:')
    return;
  if (!document.querySelector('link[rel="manifest"]') || !('serviceWorker' in navigator))
    return; // not the app's page, not a secure origin, or a browser without
  const NoteMs = 15000;
  const failed = (name, refused) => say(LessonFailures.offlineFailed(name, refused), NoteMs);
  const errorName = (error) => (error && error.name ? error.name : String(error));
  // The worker tells the page why its install failed before it is dropped.
  navigator.serviceWorker.addEventListener('message', (event) => {
    if (event.data && typeof event.data.installFailed === 'string')
      failed(event.data.installFailed, false);
  });
  navigator.serviceWorker.startMessages();
  const register = () => navigator.serviceWorker.register('sw.js').catch((error) => failed(errorName(error), true));
  if (document.readyState === 'complete')
    register();
  else
    window.addEventListener('load', register);
}
