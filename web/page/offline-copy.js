// The offline copy of the game, held by the service worker of sw.js: once the worker is there,
// it is told what this page has already fetched.
export function startOfflineCopy() {
  // Served over http(s) only: a page opened from a file has no offline copy.
  if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http'))
    return;
  navigator.serviceWorker.register('sw.js')
    .then(() => navigator.serviceWorker.ready)
    .then((registration) => registration.active.postMessage({
      used: performance.getEntriesByType('resource').map((entry) => entry.name),
    }))
    .catch(() => {});
}
