/* Registers the service worker once the page has loaded. Where the webview refuses
   service workers (the desktop host's page scheme), the refusal is expected and ignored. */
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('./sw.js', { scope: './' }).catch(function () {});
  });
}
