// The site kept for use without a network: on install every file of this build is fetched into a
// cache named from the build, and from then on the pages and their files come from it, the
// network only for what it lacks. A new build has a new name: its worker takes over and deletes
// the old cache. (The build writes the name and the list of files into this file.)
"use strict";

const CACHE = "skaldor-@SITE_VERSION@";
const FILES = ["./", @SITE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names
          .filter((name) => name.startsWith("skaldor-") && name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // A page's address carries a link after "?": the page is the same file.
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(event.request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(event.request)));
});
