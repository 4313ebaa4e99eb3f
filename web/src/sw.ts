// The service worker: keeps the game's own files (the list the build writes into it, with
// the build's version) so the game starts without a network after the first visit. Only
// those files of our own origin are answered from the cache; anything else goes to the
// network untouched. A new build's files replace the old ones when it takes over.
declare const BELLHOP_FILES: string[];
declare const BELLHOP_VERSION: string;

const worker = globalThis as unknown as ServiceWorkerGlobalScope;
const cacheName = `bellhop-${BELLHOP_VERSION}`;
const scope = new URL(worker.registration.scope);
const ours = new Set(BELLHOP_FILES.map((file) => new URL(file, scope).href));

worker.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll([...ours]))
      .then(() => worker.skipWaiting()),
  );
});

worker.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("bellhop-") && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => worker.clients.claim()),
  );
});

worker.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") {
    return;
  }
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  const key = url.href === scope.href ? new URL("index.html", scope).href : url.href;
  if (!ours.has(key)) {
    return;
  }
  event.respondWith(
    caches.open(cacheName).then(async (cache) => (await cache.match(key)) ?? fetch(request)),
  );
});
