// Shows the game's 320 x 200 picture on the page's canvas in device pixels, scaled as the desktop
// window scales it: blocky to the largest whole multiple that fits, then smoothly to the area's
// size. So every picture pixel comes out the same size at any device pixel ratio, where the
// browser's own scaling of a small canvas would make some rows and columns a pixel wider.
'use strict';
window.orvakSharpScale = (function() {
  var picture = document.createElement('canvas');
  picture.width = 320;
  picture.height = 200;
  var whole = document.createElement('canvas');
  var screen = null;
  // Until the program draws its first picture there is nothing to show: the canvas is left
  // without a context (transparent over the page's black), so that sizing it draws nothing.
  var drawn = false;

  function redraw() {
    if (!screen || !drawn) {
      return;
    }
    snapToDevicePixels();
    var across = Math.max(1, Math.floor(screen.width / picture.width));
    var down = Math.max(1, Math.floor(screen.height / picture.height));
    if (whole.width !== picture.width * across || whole.height !== picture.height * down) {
      whole.width = picture.width * across;
      whole.height = picture.height * down;
    }
    var blocky = whole.getContext('2d', {alpha: false});
    blocky.imageSmoothingEnabled = false;
    blocky.drawImage(picture, 0, 0, whole.width, whole.height);
    var smooth = screen.getContext('2d', {alpha: false});
    smooth.imageSmoothingEnabled = true;
    smooth.imageSmoothingQuality = 'low';
    smooth.drawImage(whole, 0, 0, screen.width, screen.height);
  }

  // The box moved by less than a device pixel so that it starts on a whole one: the browser then
  // copies the canvas pixel for pixel instead of resampling it. Looked at whenever the picture
  // is drawn, since the box also moves when the page around it changes. A box already on whole
  // device pixels stays: one that would start half way between two would otherwise be moved to
  // the one and then back to the other at every picture.
  var shift = {x: 0, y: 0};
  function onWholeDevicePixel(place) {
    return Math.abs(place - Math.round(place)) < 0.02;
  }
  function snapToDevicePixels() {
    var ratio = window.devicePixelRatio || 1;
    var box = screen.getBoundingClientRect();
    if (onWholeDevicePixel(box.left * ratio) && onWholeDevicePixel(box.top * ratio)) {
      return;
    }
    var left = (box.left - shift.x) * ratio;
    var top = (box.top - shift.y) * ratio;
    var x = (Math.round(left) - left) / ratio;
    var y = (Math.round(top) - top) / ratio;
    if (x !== shift.x || y !== shift.y) {
      shift = {x: x, y: y};
      screen.style.transform = x === 0 && y === 0 ? '' : 'translate(' + x + 'px, ' + y + 'px)';
    }
  }

  function useDevicePixels(width, height) {
    if (screen.width !== width || screen.height !== height) {
      screen.width = width;
      screen.height = height;
    }
    redraw();
  }

  // The device pixels of the canvas's box as the browser lays it out, where it tells them
  // (a change of the device pixel ratio alone, a zoom or another monitor, changes no CSS size);
  // else the CSS size times the ratio, watched for a change of the ratio.
  var watched = null;
  function fromRatio() {
    var ratio = window.devicePixelRatio || 1;
    var box = screen.getBoundingClientRect();
    useDevicePixels(Math.max(1, Math.round(box.width * ratio)),
                    Math.max(1, Math.round(box.height * ratio)));
    if (watched) {
      watched.removeEventListener('change', fromRatio);
    }
    watched = matchMedia('(resolution: ' + ratio + 'dppx)');
    watched.addEventListener('change', fromRatio);
  }
  // The box's own count is taken where it agrees with the ratio to a pixel (it differs where the
  // box's edges were snapped to whole device pixels); a browser whose ratio is set apart from
  // its layout (as a test driver does) may count the box without the ratio.
  var observer = new ResizeObserver(function(entries) {
    var size = entries[entries.length - 1].devicePixelContentBoxSize;
    var ratio = window.devicePixelRatio || 1;
    if (size && size[0] && Math.abs(size[0].inlineSize - screen.clientWidth * ratio) <= 1 &&
        Math.abs(size[0].blockSize - screen.clientHeight * ratio) <= 1) {
      useDevicePixels(size[0].inlineSize, size[0].blockSize);
    } else {
      fromRatio();
    }
  });

  // Shows the picture on the canvas, width x height CSS pixels.
  function fit(canvas, width, height) {
    if (screen !== canvas) {
      screen = canvas;
      try {
        observer.observe(canvas, {box: 'device-pixel-content-box'});
      } catch (error) {
        observer.observe(canvas);
      }
    }
    // A size of whole device pixels, so that the box needs no snapping.
    var ratio = window.devicePixelRatio || 1;
    canvas.style.width = Math.floor(width * ratio) / ratio + 'px';
    canvas.style.height = Math.floor(height * ratio) / ratio + 'px';
    fromRatio();
  }

  // Shows the picture as the program has just drawn it.
  function present() {
    drawn = true;
    redraw();
  }

  return {picture: picture, fit: fit, present: present};
})();
