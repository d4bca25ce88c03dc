// The learning platform's gradebook: a platform that runs the page as a
// SCORM 1.2 lesson puts its API object (window.API) on a window above the
// page's frame, or on the window that opened the page. A finished practice
// is handed to it as one session: LMSInitialize, the score (0 to 100), the
// status (passed or failed, at the core's threshold) and the time taken,
// LMSCommit, LMSFinish. Where no API is found nothing is called and the
// page behaves as it does alone. What is sent is the core's (the practice's
// result in the view); this module only finds the API and speaks to it.

// How many windows up from the page, and from its opener, the API is looked
// for: as ADL's own sample wrapper does, seven at most.
const MostParents = 7;

// The API on this window or one of its parents (null for none). A window of
// another origin cannot be looked into: the search stops there.
function apiAbove(start) {
  let win = start;
  try {
    for (let parents = 0; win; ++parents) {
      const api = win.API;
      if (api && (typeof api === 'object' || typeof api === 'function'))
        return api;
      if (parents === MostParents || !win.parent || win.parent === win)
        return null;
      win = win.parent;
    }
  } catch (error) {
    // A cross-origin window (SecurityError): no API can be reached there.
  }
  return null;
}

// The platform's API, searched for the standard way: through the page's
// parents, then through its opener's; null where there is none.
export function findPlatformApi(win = window) {
  const above = apiAbove(win);
  if (above)
    return above;
  let opener = null;
  try {
    opener = win.opener;
  } catch (error) {
    opener = null;
  }
  return opener ? apiAbove(opener) : null;
}

// Whether a SCORM 1.2 call answered "true" (an API answers strings, some
// booleans).
const succeeded = (answer) => answer === true || String(answer) === 'true';

// One finished practice told to the platform: { score, status, sessionTime }
// as the core gives them: the score 0 to 100, the status "passed" or
// "failed", the time as CMITimespan (HHHH:MM:SS.SS).
// Returns the calls' names as made (empty without an API), for whoever
// wants to know; an API that refuses the session or throws stops the calls
// there, and the lesson goes on as before.
export function reportPractice({ score, status, sessionTime }, api = findPlatformApi()) {
  const made = [];
  if (!api || typeof api.LMSInitialize !== 'function')
    return made;
  try {
    made.push('LMSInitialize');
    if (!succeeded(api.LMSInitialize('')))
      return made;
    const values = [
      ['cmi.core.score.raw', String(score)],
      ['cmi.core.score.min', '0'],
      ['cmi.core.score.max', '100'],
      ['cmi.core.lesson_status', status],
      ['cmi.core.session_time', sessionTime],
    ];
    for (const [element, value] of values) {
      made.push('LMSSetValue');
      api.LMSSetValue(element, value);
    }
    made.push('LMSCommit');
    api.LMSCommit('');
    made.push('LMSFinish');
    api.LMSFinish('');
  } catch (error) {
    // A platform's API that fails: its gradebook misses this practice,
    // the learner's work on the page is untouched.
  }
  return made;
}
