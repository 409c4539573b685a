'use strict';
// A game sent as a link: the saved game's text, deflated in the zlib format (whose checksum
// tells a link altered on its way) and written in base64url, in the address's fragment
// (#game=...), which the browser never sends to a server. A link opened is read as data only:
// its game is checked by the program's own reader before anything happens, and refused with
// its reason otherwise; a game that goes on is only offered, never put in place of the game in
// progress without the person's word, and a game that is over is shown in the list of games.
(function() {
  var Module = window.Module;
  var kept = window.orvakKept;
  var made = document.getElementById('link');
  var madeField = document.getElementById('link-field');
  var madeWords = document.getElementById('link-words');
  var madeTitle = document.getElementById('link-title');
  var offer = document.getElementById('linked');
  var offerWords = document.getElementById('linked-words');

  var Prefix = '#game=';
  // The reader takes texts below 256 KiB; inflating stops as soon as more has come.
  var MostBytes = 256 * 1024;
  // What the inflater is given at a time.
  var Piece = 1024;
  // More letters than the deflated text of any game the reader takes can need.
  var MostLetters = 512 * 1024;

  var words = {
    copied: 'The link to the game is copied; it is also in the field beside the picture.',
    toCopy: 'The link to the game is in the field beside the picture: select it and copy it.',
    thisGame: 'A link to this game',
    listedGame: 'A link to a game played',
    nothingToLink: 'There is no game to make a link of yet.',
    notMade: function(why) { return 'No link was made: ' + why + '.'; },
    notOpened: function(why) { return 'The link was not opened: ' + why + '. The game goes on.'; },
    empty: 'it holds no game',
    tooLong: 'it is longer than a link to any game',
    notLetters: 'it is not base64url text (it was cut short or altered)',
    notUnpacked: 'its game does not unpack (the link was cut short or altered)',
    tooLarge: 'its game is larger than 256 KiB',
    notText: 'its game is not text',
    noCompression: 'this browser cannot unpack it',
    offered: function(moves) {
      return 'The link holds a game that goes on, after ' + countOf(moves) + ': the button ' +
             '"Continue the linked game" beside the picture plays it in place of the game in ' +
             'progress, which is then kept in the list of games.';
    },
    over: function(result, moves) {
      return 'The link holds a game that is over (' + result + ', ' + countOf(moves) + '): it is ' +
             'in the list of games played.';
    },
    notListed: 'The linked game could not be listed: the browser\'s storage refused it.',
    continued: 'Going on with the game of the link; the game it replaced is kept: the menu\'s ' +
               '"Back to the replaced game" goes back to it, and it is in the list of games.',
  };

  function countOf(moves) { return moves + (moves === 1 ? ' move' : ' moves'); }
  function LinkProblem(reason) { this.reason = reason; }
  function reasonOf(error) {
    if (error instanceof LinkProblem) {
      return error.reason;
    }
    return error && error.message ? error.message : String(error);
  }
  function compressing() {
    return typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';
  }

  function toLetters(bytes) {
    var binary = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromLetters(letters) {
    if (!/^[A-Za-z0-9_-]*$/.test(letters) || letters.length % 4 === 1) {
      throw new LinkProblem(words.notLetters);
    }
    var padded = letters.replace(/-/g, '+').replace(/_/g, '/') +
                 '=='.slice(0, (4 - letters.length % 4) % 4);
    var binary;
    try {
      binary = atob(padded);
    } catch (error) {
      throw new LinkProblem(words.notLetters);
    }
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  }

  // The link that holds `text`: this page's address with the game in its fragment.
  function linkOf(text) {
    var stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Response(stream).arrayBuffer().then(function(buffer) {
      return location.href.split('#')[0] + Prefix + toLetters(new Uint8Array(buffer));
    });
  }

  // The text of a link's letters, never more than MostBytes of it unpacked.
  function textOf(letters) {
    if (!letters) {
      return Promise.reject(new LinkProblem(words.empty));
    }
    if (letters.length > MostLetters) {
      return Promise.reject(new LinkProblem(words.tooLong));
    }
    if (!compressing()) {
      return Promise.reject(new LinkProblem(words.noCompression));
    }
    var bytes;
    try {
      bytes = fromLetters(letters);
    } catch (error) {
      return Promise.reject(error);
    }
    // Fed a little at a time: the browser inflates a whole piece it is given at once, and a
    // piece of 1 KiB inflates to 1 MiB at most.
    var inflating = new DecompressionStream('deflate');
    var writer = inflating.writable.getWriter();
    var reader = inflating.readable.getReader();
    var stopped = false;
    function feed(at) {
      if (stopped) {
        return Promise.resolve();
      }
      if (at >= bytes.length) {
        return writer.close();
      }
      return writer.ready.then(function() {
        if (!stopped) {
          writer.write(bytes.subarray(at, at + Piece)).catch(function() {});
          return feed(at + Piece);
        }
      });
    }
    feed(0).catch(function() {});
    var parts = [];
    var total = 0;
    function next() {
      return reader.read().then(function(step) {
        if (step.done) {
          var whole = new Uint8Array(total);
          var at = 0;
          parts.forEach(function(part) {
            whole.set(part, at);
            at += part.length;
          });
          try {
            return new TextDecoder('utf-8', {fatal: true}).decode(whole);
          } catch (error) {
            throw new LinkProblem(words.notText);
          }
        }
        total += step.value.length;
        if (total >= MostBytes) {
          stopped = true;
          reader.cancel().catch(function() {});
          throw new LinkProblem(words.tooLarge);
        }
        parts.push(step.value);
        return next();
      }, function() {
        throw new LinkProblem(words.notUnpacked);
      });
    }
    return next();
  }

  // The link made for `text` (`title` names its game) shown in the field, selected, and copied
  // where the browser lets the page write the clipboard.
  function showLink(text, title) {
    if (text === null) {
      kept.tell(words.nothingToLink);
      return;
    }
    if (!compressing()) {
      kept.tell(words.notMade(words.noCompression));
      return;
    }
    linkOf(text).then(function(link) {
      made.hidden = false;
      offer.hidden = true;
      document.body.classList.add('link-open');
      madeTitle.textContent = title;
      madeField.value = link;
      madeField.focus();
      madeField.select();
      var told = function(copied) {
        madeWords.textContent = copied ? words.copied : words.toCopy;
        kept.tell(madeWords.textContent);
      };
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(link).then(function() { told(true); },
                                                 function() { told(false); });
      } else {
        told(false);
      }
    }, function(error) {
      kept.tell(words.notMade(reasonOf(error)));
    });
  }

  // The game of a link that goes on, until the person takes it or closes the offer.
  var offered = null;

  // What the page does with a game that is over: it joins the list of games, where it can be
  // saved to a file, and is reviewed move by move (the list stays open where it cannot be).
  function showGameOver(text, result, moves) {
    if (Module.orvakShowListedGame) {
      Module.orvakShowListedGame(text, result, moves, words.notListed);
    }
    if (window.orvakReviewText) {
      window.orvakReviewText(text);
    }
  }

  // The game of a link's letters (the fragment after '#game='), read once the program runs.
  function openLink(letters) {
    Promise.all([textOf(letters), kept.started]).then(function(read) {
      var text = read[0];
      var problem = kept.check(text, true);
      if (problem) {
        throw new LinkProblem(problem);
      }
      var result = Module.UTF8ToString(Module._orvak_web_opened_game_result());
      var moves = Module._orvak_web_opened_game_moves();
      if (result) {
        showGameOver(text, result, moves);
        kept.tell(words.over(result, moves), true);
        return;
      }
      offered = text;
      made.hidden = true;
      offer.hidden = false;
      document.body.classList.add('link-open');
      offerWords.textContent = words.offered(moves);
      kept.tell(offerWords.textContent, true);
    }).catch(function(error) {
      kept.tell(words.notOpened(reasonOf(error)), true);
    });
  }

  // A link's fragment is read once and taken out of the address, so that a reload or a
  // bookmark of the page asks nothing again.
  function readFragment() {
    if (location.hash.indexOf(Prefix) !== 0) {
      return;
    }
    var letters = location.hash.slice(Prefix.length);
    history.replaceState(history.state, '', location.href.split('#')[0]);
    openLink(letters);
  }

  function close() {
    made.hidden = true;
    offer.hidden = true;
    offered = null;
    document.body.classList.remove('link-open');
  }

  window.orvakLink = {
    // The menu's "Copy a link to this game", and the list of games' link of a game there.
    copyCurrent: function() { showLink(kept.standing(), words.thisGame); },
    copy: function(text) { showLink(text, words.listedGame); },
    // The offered game in place of the game in progress, checked once more as it is taken.
    continueLinked: function() {
      if (offered === null) {
        return;
      }
      var text = offered;
      close();
      kept.replaceGame(text, words.notOpened, words.continued);
    },
    close: close,
  };

  readFragment();
  // A link pasted into the address of the page already open changes only the fragment.
  addEventListener('hashchange', readFragment);
})();
