// Registers the service worker that keeps a copy of the site, so that after one visit the game
// loads and plays without the server. When a new build is ready and the person has not pressed
// a key or clicked yet, the page moves to it at once (it reloads); otherwise the new build takes
// over when every page of the old one is closed. The worker is looked after only once the page
// has loaded and the game has drawn its first picture (page.js says so by the event
// "orvakfirstframe" and window.orvakFirstFrameMs): even asking for the browser's service workers
// costs the game's start some milliseconds, and copying the site would compete with it.
'use strict';
(function() {
  if (!('serviceWorker' in navigator)) {
    return;
  }
  var played = false;
  var markPlayed = function() { played = true; };
  addEventListener('keydown', markPlayed, true);
  addEventListener('pointerdown', markPlayed, true);

  var lookAfterCopy = function() {
    var worker = navigator.serviceWorker;
    var hadCopy = Boolean(worker.controller);
    var offer = function(ready) {
      if (ready && hadCopy && !played) {
        ready.postMessage('take-over');
      }
    };
    worker.addEventListener('controllerchange', function() {
      if (hadCopy && !played) {
        location.reload();
      }
    });
    worker.register('service-worker.js').then(function(registration) {
      offer(registration.waiting);
      registration.addEventListener('updatefound', function() {
        var installing = registration.installing;
        installing.addEventListener('statechange', function() {
          if (installing.state === 'installed') {
            offer(installing);
          }
        });
      });
    }).catch(function(error) {
      console.warn('no offline copy: ' + error.message);
    });
  };
  var ready = function() {
    return window.orvakFirstFrameMs !== undefined && document.readyState === 'complete';
  };
  var lookAfterCopyOnceReady = function() {
    if (ready()) {
      removeEventListener('load', lookAfterCopyOnceReady);
      removeEventListener('orvakfirstframe', lookAfterCopyOnceReady);
      lookAfterCopy();
    }
  };
  addEventListener('load', lookAfterCopyOnceReady);
  addEventListener('orvakfirstframe', lookAfterCopyOnceReady);
  lookAfterCopyOnceReady();
})();
