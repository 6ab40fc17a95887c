/* Service worker of the web build: precached pages and modules, cached fonts, and
   network-first service answers. The list below is written at build time. */
importScripts('./sw-kit.js');

var kit = self.swKit;

self.addEventListener('install', function () {
  self.skipWaiting();
});
self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});
self.addEventListener('message', function (event) {
  if (event.data && event.data.type === 'SKIP_WAITING') self.skipWaiting();
});

// Listed files are served from the cache; everything else goes to the network
// (no navigation fallback). Pages carry a revision; hashed files are their own.
var PRECACHE_LIST = /* precache-list */ [];
kit.precache(PRECACHE_LIST);

kit.registerRoute(
  function (url) { return url.origin === 'https://fonts.googleapis.com'; },
  kit.cacheFirst({ cacheName: 'google-fonts-css', maxEntries: 10, maxAgeSeconds: 31536000 }),
);
kit.registerRoute(
  function (url) { return url.origin === 'https://fonts.gstatic.com'; },
  kit.cacheFirst({ cacheName: 'google-fonts-webfonts', maxEntries: 20, maxAgeSeconds: 31536000, statuses: [0, 200] }),
);
kit.registerRoute(
  function (url) { return url.href.indexOf('/api/') !== -1; },
  kit.networkFirst({ cacheName: 'api-responses', maxEntries: 50, maxAgeSeconds: 300, networkTimeoutSeconds: 10 }),
);
