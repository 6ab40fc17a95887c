/* Service-worker kit: precaching with revisions and run-time routes with expiry.
   Loaded by sw.js through importScripts; publishes self.swKit. */
(function (scope) {
  'use strict';

  var PRECACHE = 'veltrix-precache-v1';
  var PRECACHE_PREFIX = 'veltrix-precache-';
  var REVISION_PARAM = '__rev';

  /* ---------- precache ---------- */

  var precached = new Map(); // pathname -> cache key

  function cacheKeyOf(entry) {
    var url = new URL(entry.url, scope.location.href);
    if (entry.revision) url.searchParams.set(REVISION_PARAM, entry.revision);
    return url.href;
  }

  function precache(entries) {
    entries.forEach(function (entry) {
      precached.set(new URL(entry.url, scope.location.href).pathname, cacheKeyOf(entry));
    });

    scope.addEventListener('install', function (event) {
      event.waitUntil(
        caches.open(PRECACHE).then(function (cache) {
          return Promise.all(
            Array.from(precached.entries()).map(function (pair) {
              var path = pair[0];
              var key = pair[1];
              return cache.match(key).then(function (hit) {
                if (hit) return undefined;
                // Bypass the HTTP cache: a stale copy under a new revision would defeat it.
                return fetch(new Request(path, { cache: 'reload', credentials: 'same-origin' })).then(function (response) {
                  if (!response.ok) throw new Error('precache ' + path + ': HTTP ' + response.status);
                  return cache.put(key, response);
                });
              });
            }),
          );
        }),
      );
    });

    scope.addEventListener('activate', function (event) {
      event.waitUntil(removeOutdated());
    });

    scope.addEventListener('fetch', function (event) {
      var key = precacheKeyFor(event.request);
      if (!key) return;
      event.respondWith(
        caches.open(PRECACHE).then(function (cache) {
          return cache.match(key).then(function (hit) {
            return hit || fetch(event.request);
          });
        }),
      );
    });
  }

  /** Entries of this cache no longer listed, and precaches of other names, go. */
  function removeOutdated() {
    var wanted = new Set(precached.values());
    return caches.keys().then(function (names) {
      return Promise.all(
        names.map(function (name) {
          if (name.indexOf(PRECACHE_PREFIX) !== 0) return undefined;
          if (name !== PRECACHE) return caches.delete(name);
          return caches.open(name).then(function (cache) {
            return cache.keys().then(function (requests) {
              return Promise.all(
                requests.map(function (request) {
                  return wanted.has(request.url) ? undefined : cache.delete(request);
                }),
              );
            });
          });
        }),
      );
    });
  }

  function precacheKeyFor(request) {
    if (request.method !== 'GET') return null;
    var url = new URL(request.url);
    if (url.origin !== scope.location.origin) return null;
    // Sub-resources must match exactly; a page may carry its own address parameters.
    if (url.search && request.mode !== 'navigate') return null;
    var path = url.pathname;
    var candidates = [path];
    if (path.endsWith('/')) candidates.push(path + 'index.html');
    else candidates.push(path + '.html', path + '/index.html');
    for (var i = 0; i < candidates.length; i++) {
      var key = precached.get(candidates[i]);
      if (key) return key;
    }
    return null;
  }

  /* ---------- run-time caches with expiry ---------- */

  // Times (and, where asked, a digest of the credentials) live beside each entry in a
  // companion cache, so opaque answers can be aged too.
  function metaKey(url) {
    return 'https://sw-meta.invalid/?u=' + encodeURIComponent(url);
  }

  function Expiring(name, maxEntries, maxAgeSeconds) {
    this.name = name;
    this.maxEntries = maxEntries;
    this.maxAgeMs = maxAgeSeconds * 1000;
  }

  Expiring.prototype.read = function (request, fingerprint) {
    var self = this;
    return Promise.all([caches.open(self.name), caches.open(self.name + '-meta')]).then(function (opened) {
      var cache = opened[0];
      var meta = opened[1];
      return Promise.all([cache.match(request), meta.match(metaKey(request.url))]).then(function (found) {
        var response = found[0];
        if (!response || !found[1]) return null;
        return found[1].json().then(function (info) {
          if (Date.now() - info.t > self.maxAgeMs) {
            return Promise.all([cache.delete(request), meta.delete(metaKey(request.url))]).then(function () {
              return null;
            });
          }
          if ((info.f || '') !== (fingerprint || '')) return null;
          return response;
        });
      });
    });
  };

  Expiring.prototype.write = function (request, response, fingerprint) {
    var self = this;
    return Promise.all([caches.open(self.name), caches.open(self.name + '-meta')]).then(function (opened) {
      var cache = opened[0];
      var meta = opened[1];
      var info = new Response(JSON.stringify({ t: Date.now(), f: fingerprint || '' }));
      return Promise.all([cache.put(request, response), meta.put(metaKey(request.url), info)]).then(function () {
        return self.trim(cache, meta);
      });
    });
  };

  /** Keeps the newest maxEntries that are not older than maxAge. */
  Expiring.prototype.trim = function (cache, meta) {
    var self = this;
    return cache.keys().then(function (requests) {
      return Promise.all(
        requests.map(function (request) {
          return meta.match(metaKey(request.url)).then(function (hit) {
            return hit ? hit.json().then(function (info) { return { request: request, t: info.t }; }) : { request: request, t: 0 };
          });
        }),
      ).then(function (entries) {
        var now = Date.now();
        entries.sort(function (a, b) { return b.t - a.t; });
        return Promise.all(
          entries.map(function (entry, index) {
            if (index < self.maxEntries && now - entry.t <= self.maxAgeMs) return undefined;
            return Promise.all([cache.delete(entry.request), meta.delete(metaKey(entry.request.url))]);
          }),
        );
      });
    });
  };

  function cacheable(response, statuses) {
    return statuses.indexOf(response.status) !== -1;
  }

  /** A digest of the request's credentials: a cached answer only goes back to the same ones. */
  function credentialFingerprint(request) {
    var auth = request.headers.get('Authorization');
    if (!auth) return Promise.resolve('');
    return crypto.subtle.digest('SHA-256', new TextEncoder().encode(auth)).then(function (buffer) {
      return Array.from(new Uint8Array(buffer), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
    });
  }

  function cacheFirst(options) {
    var store = new Expiring(options.cacheName, options.maxEntries, options.maxAgeSeconds);
    var statuses = options.statuses || [200];
    return function (request) {
      return store.read(request, '').then(function (hit) {
        if (hit) return hit;
        return fetch(request).then(function (response) {
          if (cacheable(response, statuses)) store.write(request, response.clone(), '').catch(function () {});
          return response;
        });
      });
    };
  }

  function networkFirst(options) {
    var store = new Expiring(options.cacheName, options.maxEntries, options.maxAgeSeconds);
    var statuses = options.statuses || [200];
    var timeoutMs = options.networkTimeoutSeconds * 1000;
    return function (request) {
      var kept = request.clone();
      return credentialFingerprint(request).then(function (fingerprint) {
        var network = fetch(request).then(function (response) {
          if (cacheable(response, statuses)) store.write(kept, response.clone(), fingerprint).catch(function () {});
          return response;
        });
        var fromCache = function () {
          return store.read(kept, fingerprint);
        };
        return new Promise(function (resolve, reject) {
          var settled = false;
          var timer = setTimeout(function () {
            fromCache().then(function (hit) {
              if (hit && !settled) {
                settled = true;
                resolve(hit);
              }
            });
          }, timeoutMs);
          network.then(
            function (response) {
              clearTimeout(timer);
              if (!settled) {
                settled = true;
                resolve(response);
              }
            },
            function (error) {
              clearTimeout(timer);
              if (settled) return;
              fromCache().then(function (hit) {
                settled = true;
                if (hit) resolve(hit);
                else reject(error);
              });
            },
          );
        });
      });
    };
  }

  var routes = [];

  function onFetch(event) {
    if (event.request.method !== 'GET') return;
    var url = new URL(event.request.url);
    for (var i = 0; i < routes.length; i++) {
      if (routes[i].match(url, event.request)) {
        event.respondWith(routes[i].handler(event.request));
        return;
      }
    }
  }

  /** Routes answer after the precache (its listener is added first). */
  function registerRoute(match, handler) {
    if (routes.length === 0) scope.addEventListener('fetch', onFetch);
    routes.push({ match: match, handler: handler });
  }

  scope.swKit = {
    precache: precache,
    registerRoute: registerRoute,
    cacheFirst: cacheFirst,
    networkFirst: networkFirst,
    PRECACHE: PRECACHE,
  };
})(self);
