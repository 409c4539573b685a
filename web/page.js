'use strict';
(function() {
  var view = document.getElementById('view');
  var screen = document.getElementById('screen');
  var status = document.getElementById('status');
  var testing = new URLSearchParams(location.search).has('test');

  var Module = window.Module = {
    canvas: screen,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); }
  };

  // The same rule as the desktop window: the largest 4:3 area that fits, black bars around it.
  function layout() {
    document.body.classList.toggle('portrait', innerHeight > innerWidth);
    var width = view.clientWidth;
    var height = view.clientHeight - status.offsetHeight;
    var scale = Math.max(Math.min(width / 320, height / 240), 0.1);
    screen.style.width = Math.floor(320 * scale) + 'px';
    screen.style.height = Math.floor(240 * scale) + 'px';
  }
  new ResizeObserver(layout).observe(view);
  addEventListener('resize', layout);
  layout();

  // Audio may only start after a gesture: the first key or click makes the square wave.
  function startAudio() {
    if (Module.orvakAudio) {
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      return;
    }
    var context = new Context();
    var oscillator = context.createOscillator();
    var gain = context.createGain();
    oscillator.type = 'square';
    gain.gain.value = 0;
    oscillator.connect(gain);
    gain.connect(context.destination);
    oscillator.start();
    context.suspend().catch(function() {});
    Module.orvakAudio = {context: context, oscillator: oscillator, gain: gain, suspendTimer: 0};
  }
  addEventListener('keydown', startAudio, true);
  addEventListener('pointerdown', startAudio, true);

  // In full screen Chromium can hand the page even the keys it otherwise keeps (Ctrl-N, Ctrl-T).
  Module.orvakToggleFullScreen = function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
      return;
    }
    document.documentElement.requestFullscreen().then(function() {
      if (navigator.keyboard && navigator.keyboard.lock) {
        return navigator.keyboard.lock();
      }
    }).catch(function() {});
  };
  screen.addEventListener('dblclick', function(event) {
    event.preventDefault();
    Module.orvakToggleFullScreen();
  });
  document.addEventListener('fullscreenchange', function() {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
    layout();
  });

  document.getElementById('keys').addEventListener('click', function(event) {
    var button = event.target.closest('button');
    if (button && Module._orvak_web_button) {
      Module._orvak_web_button(Number(button.dataset.code), 0);
    }
  });
  screen.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  Module.orvakGameOver = function() {
    status.textContent = 'Game over \u2014 reload to play again';
    document.getElementById('keys').style.display = 'none';
    layout();
  };
  Module.orvakFirstFrame = function() {
    window.orvakFirstFrameMs = performance.now();
  };

  if (testing) {
    // For the browser tests: the tone calls, the looks for a key and the text on the screen.
    Module.orvakToneLog = [];
    Module.orvakLooks = 0;
    window.orvakTest = {
      tones: function() { return Module.orvakToneLog.slice(); },
      looks: function() { return Module.orvakLooks; },
      screenText: function() { return Module.UTF8ToString(Module._orvak_web_screen_text()); },
      picture: function() {
        var copy = document.createElement('canvas');
        copy.width = screen.width;
        copy.height = screen.height;
        var context = copy.getContext('2d', {willReadFrequently: true});
        context.drawImage(screen, 0, 0);
        return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
      }
    };
  }

  var script = document.createElement('script');
  script.src = 'orvak.js';
  document.body.appendChild(script);
})();
