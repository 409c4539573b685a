'use strict';
(function() {
  var view = document.getElementById('view');
  var screen = document.getElementById('screen');
  var status = document.getElementById('status');
  var side = document.getElementById('side');
  var menuButton = document.getElementById('menu-button');
  var menu = document.getElementById('menu');
  var keys = document.getElementById('keys');
  var help = document.getElementById('help');
  var helpText = document.getElementById('help-text');
  var games = document.getElementById('games');
  var spoken = document.getElementById('spoken');
  var boardWords = document.getElementById('board-words');
  var moveForm = document.getElementById('move-form');
  var moveText = document.getElementById('move-text');
  var moveNote = document.getElementById('move-note');
  var testing = new URLSearchParams(location.search).has('test');

  var Module = window.Module = {
    canvas: screen,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); }
  };

  // The program's code is fetched and compiled from here on, while the rest of the page and the
  // program's script still load; the script takes it through Module.instantiateWasm once it
  // runs, instead of only then asking for it.
  var ProgramCode = 'orvak.wasm';
  function fetchCode() {
    return fetch(ProgramCode, {credentials: 'same-origin'});
  }
  function compileFromBytes(fetched) {
    return fetched.then(function(response) {
      if (!response.ok) {
        throw new Error(ProgramCode + ': HTTP ' + response.status);
      }
      return response.arrayBuffer();
    }).then(function(bytes) { return WebAssembly.compile(bytes); });
  }
  // As the program's script itself does, a compile as the bytes arrive, else (a server that
  // does not send the code as application/wasm) from the whole file.
  var compiled = WebAssembly.compileStreaming ?
      WebAssembly.compileStreaming(fetchCode()).catch(function() {
        return compileFromBytes(fetchCode());
      }) :
      compileFromBytes(fetchCode());
  Module.instantiateWasm = function(imports, receiveInstance) {
    compiled.then(function(module) {
      return WebAssembly.instantiate(module, imports).then(function(instance) {
        receiveInstance(instance, module);
      });
    }).catch(function(error) {
      console.error('the program could not be started: ' + error.message);
    });
    return {};
  };

  // Below this width, without the touch screen's keys, the side folds to its button (page.css).
  var NarrowWidth = 768;
  var coarsePointer = matchMedia('(pointer: coarse)');
  // The same rule as the desktop window: the largest 4:3 area that fits, black bars around it,
  // in what the status line leaves of the picture's side. The line's height is its box's own,
  // fractions included, so that the two together never outgrow the viewport.
  function layout() {
    document.body.classList.toggle('portrait', innerHeight > innerWidth);
    // Narrow, such as a laptop's window zoomed to 200 %.
    document.body.classList.toggle('narrow', innerWidth < NarrowWidth && !coarsePointer.matches);
    var width = view.clientWidth;
    var height = view.clientHeight - status.getBoundingClientRect().height;
    var scale = Math.max(Math.min(width / 320, height / 240), 0.1);
    window.orvakSharpScale.fit(screen, Math.floor(320 * scale), Math.floor(240 * scale));
  }
  // Laid out again whenever anything that takes room from the picture changes: the viewport,
  // the status line (it is empty at first, fills once the game starts and takes more lines at
  // a game's end), the menu and help beside or below, and the fonts their words are set in.
  var resized = new ResizeObserver(layout);
  [view, status, side].forEach(function(box) { resized.observe(box); });
  addEventListener('resize', layout);
  if (document.fonts) {
    document.fonts.addEventListener('loadingdone', layout);
    document.fonts.ready.then(layout);
  }
  // Laid out now, while the page is still being read and the program still on its way: the
  // browser's first layout of the page (its fonts among it) is done then instead of once the
  // program's script has arrived, and the picture's area is known before anything is painted.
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
  document.addEventListener('fullscreenchange', function() {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
    layout();
  });
  screen.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  // A key for the game, as if typed: an ordinary code, or an extended key's scan code.
  function giveKey(code, extended) {
    if (Module._orvak_web_button) {
      Module._orvak_web_button(code, extended ? 1 : 0);
    }
  }

  // The board has the keys: it takes the focus when the page opens and whenever the page's own
  // controls give the keys back, so that a screen reader passes the arrow keys on.
  function focusBoard() {
    screen.focus({preventScroll: true});
  }
  focusBoard();
  var BoardWords = boardWords.textContent;
  // Move entry's cursor and the piece held ("E1", "" for none; both "" when no move is being
  // entered), from the game: the board's description follows them.
  Module.orvakCursor = function(cursor, held) {
    var words = BoardWords;
    if (cursor) {
      words = 'Cursor on ' + cursor + (held ? ', the piece on ' + held + ' picked up' : '');
    }
    boardWords.textContent = words;
    // Move entry over: a typed move under way was played.
    if (!cursor && typedPending !== null) {
      if (moveText.value === typedPending) {
        moveText.value = '';
      }
      typedPending = null;
    }
  };

  // A move typed as text, for the game to play as clicks on its squares; the game tells why one
  // is not played (Module.orvakTypedNote), and then the text stays to be put right.
  var TypedLength = 64;
  // The text of the typed move under way, cleared from the field once the game has played it.
  var typedPending = null;
  Module.orvakTypedNote = function(words) {
    moveNote.textContent = words;
    typedPending = null;
  };
  // A question asked of the game by its exported call's name, answered in the live region.
  function ask(call, first, second) {
    if (Module[call]) {
      Module[call](first, second);
    }
  }
  // The questions the field takes instead of a move, by their words.
  var KindWords = ['thoat', 'panthan', 'warrior', 'padwar', 'dwar', 'flier', 'princess', 'chief'];
  var QuestionWords = {
    cursor: '_orvak_web_say_cursor', last: '_orvak_web_say_last_move',
    targets: '_orvak_web_say_targets', clocks: '_orvak_web_say_clocks',
    escapes: '_orvak_web_say_escapes'
  };
  function askTyped(text) {
    var words = text.trim().toLowerCase();
    if (/^[a-j][0-9]$/.test(words)) {
      ask('_orvak_web_say_square', words.charCodeAt(0), words.charCodeAt(1));
      return true;
    }
    var kind = KindWords.indexOf(words.replace(/(es|s)$/, ''));
    if (kind < 0) {
      kind = KindWords.indexOf(words);
    }
    if (kind >= 0) {
      ask('_orvak_web_say_pieces_of_kind', kind);
      return true;
    }
    var side = ['orange', 'black'].indexOf(words);
    if (side >= 0) {
      ask('_orvak_web_say_pieces_of_side', side);
      return true;
    }
    var call = QuestionWords[words] || QuestionWords[words.replace(/s$/, '') + 's'];
    if (call) {
      ask(call);
      return true;
    }
    return false;
  }
  moveForm.addEventListener('submit', function(event) {
    event.preventDefault();
    moveNote.textContent = '';
    if (!Module._orvak_web_type_move) {
      return;
    }
    if (askTyped(moveText.value)) {
      moveText.value = '';
      return;
    }
    typedPending = moveText.value;
    Module.stringToUTF8(moveText.value, Module._orvak_web_typed_move_buffer(), TypedLength);
    Module._orvak_web_type_move();
  });

  function setMenuOpen(open) {
    menu.hidden = !open;
    menuButton.setAttribute('aria-expanded', String(open));
    document.body.classList.toggle('menu-open', open);
  }

  function setHelpOpen(open, byKeyboard) {
    help.hidden = !open;
    document.body.classList.toggle('help-open', open);
    if (!open) {
      return;
    }
    if (!helpText.hasChildNodes()) {
      fetch('help.html').then(function(response) {
        if (!response.ok) {
          throw new Error('HTTP ' + response.status);
        }
        return response.text();
      }).then(function(html) {
        helpText.innerHTML = html;
      }).catch(function(error) {
        helpText.textContent = 'The rest of the help could not be loaded (' + error.message + ').';
      });
    }
    var title = document.getElementById('help-title');
    title.tabIndex = -1;
    if (byKeyboard) {
      title.focus();
    }
    side.scrollTop = 0;
    help.scrollIntoView({block: 'start'});
  }

  // The list of games that are over, in the site's storage: one item a game, under
  // "orvak.games.YYYYMMDD-HHMMSS-NNNN" (the local time it ended and a count for the games of
  // that second, so that the names sort by age and a game never takes another's name), holding
  // its date, result, moves and saved text. The newest MostGames stay.
  var GamesPrefix = 'orvak.games.';
  var MostGames = 1000;
  function two(n) { return String(n).padStart(2, '0'); }
  function listedGames() {
    var all = [];
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key && key.startsWith(GamesPrefix)) {
          var game = JSON.parse(localStorage.getItem(key));
          if (game && typeof game.text === 'string') {
            game.key = key;
            all.push(game);
          }
        }
      }
    } catch (error) {
      // What could be read is listed.
    }
    all.sort(function(a, b) { return a.key < b.key ? 1 : a.key > b.key ? -1 : 0; });
    return all;
  }
  // A game handed over by the program (app/web/main.cpp) at its end or when it is left; when the
  // storage refuses it, `note` goes to the status line and the live region, and the game goes on.
  Module.orvakListGame = function(text, result, moves, note) {
    var now = new Date();
    var stamp = now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-' +
                two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds());
    var date = now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate()) +
               ' ' + two(now.getHours()) + ':' + two(now.getMinutes()) + ':' +
               two(now.getSeconds());
    try {
      var key;
      for (var count = 1;; ++count) {
        key = GamesPrefix + stamp + '-' + String(count).padStart(4, '0');
        if (localStorage.getItem(key) === null) {
          break;
        }
      }
      localStorage.setItem(key, JSON.stringify({date: date, result: result, moves: moves,
                                                text: text}));
      listedGames().slice(MostGames).forEach(function(old) { localStorage.removeItem(old.key); });
    } catch (error) {
      status.textContent = status.textContent ? status.textContent + ' - ' + note : note;
      Module.orvakAnnounce(note);
      return;
    }
    if (!games.hidden) {
      showGames();
    }
  };
  function showGames() {
    var all = listedGames();
    var body = games.querySelector('tbody');
    body.textContent = '';
    all.forEach(function(game) {
      var row = document.createElement('tr');
      [game.date, game.result, String(game.moves)].forEach(function(words) {
        var cell = document.createElement('td');
        cell.textContent = words;
        row.appendChild(cell);
      });
      [['saveListed', 'Save to a file'], ['linkListed', 'Copy a link'],
       ['deleteListed', 'Delete'],
       ['reviewListed', 'Review']].forEach(function(entry) {
        var cell = document.createElement('td');
        var button = document.createElement('button');
        button.type = 'button';
        button.dataset.action = entry[0];
        button.dataset.key = game.key;
        button.textContent = entry[1];
        button.setAttribute('aria-label', entry[1] + ': the game of ' + game.date + ', ' +
                            game.result + ', ' + game.moves + ' moves');
        cell.appendChild(button);
        row.appendChild(cell);
      });
      body.appendChild(row);
    });
    document.getElementById('games-table').hidden = all.length === 0;
    document.getElementById('games-none').hidden = all.length > 0;
  }
  // A game shown in the list of games (a link's game that is over), listed unless it is there
  // already; `note` is told when the storage refuses it.
  Module.orvakShowListedGame = function(text, result, moves, note) {
    if (!listedGames().some(function(game) { return game.text === text; })) {
      Module.orvakListGame(text, result, moves, note);
    }
    setGamesOpen(true, false);
  };
  function setGamesOpen(open, byKeyboard) {
    games.hidden = !open;
    document.body.classList.toggle('games-open', open);
    if (!open) {
      return;
    }
    showGames();
    var title = document.getElementById('games-title');
    title.tabIndex = -1;
    if (byKeyboard) {
      title.focus();
    }
    side.scrollTop = 0;
    games.scrollIntoView({block: 'start'});
  }
  // The review beside the picture: the moves as a list of buttons, the one shown marked
  // aria-current, told by the program (app/web/review_port.cpp) as each moment is shown.
  var review = document.getElementById('review');
  var reviewMoves = document.getElementById('review-moves');
  var reviewAt = {shown: 0, moves: 0};
  function reviewButton(moment, words, label) {
    var item = document.createElement('li');
    var button = document.createElement('button');
    button.type = 'button';
    button.dataset.action = 'reviewMove';
    button.dataset.moment = String(moment);
    button.textContent = words;
    button.setAttribute('aria-label', label);
    item.appendChild(button);
    return item;
  }
  Module.orvakReviewShown = function(shown, moves, names) {
    if (names) {
      reviewMoves.textContent = '';
      reviewMoves.appendChild(reviewButton(0, 'Set-up', 'The set-up, before the first move'));
      names.split('\n').filter(Boolean).forEach(function(name, i) {
        var number = Math.floor(i / 2) + 1;
        reviewMoves.appendChild(reviewButton(i + 1, number + (i % 2 ? '... ' : '. ') + name,
                                             'Move ' + (i + 1) + ': ' + name));
      });
    }
    reviewAt = {shown: shown, moves: moves};
    Array.prototype.forEach.call(reviewMoves.querySelectorAll('button'), function(button) {
      if (Number(button.dataset.moment) === shown) {
        button.setAttribute('aria-current', 'step');
      } else {
        button.removeAttribute('aria-current');
      }
    });
    document.getElementById('review-where').textContent =
        shown === 0 ? 'The set-up, ' + moves + ' moves in all' : 'Move ' + shown + ' of ' + moves;
    if (review.hidden) {
      setMenuOpen(false);
      setHelpOpen(false);
      setGamesOpen(false);
      review.hidden = false;
      document.body.classList.add('review-open');
      layout();
    }
  };
  Module.orvakReviewLeft = function() {
    review.hidden = true;
    document.body.classList.remove('review-open');
    if (document.activeElement && review.contains(document.activeElement)) {
      document.activeElement.blur();
    }
    layout();
  };
  function reviewGo(moment) {
    if (Module._orvak_web_review_go) {
      Module._orvak_web_review_go(Math.max(0, Math.min(reviewAt.moves, moment)));
    }
  }
  // Reviews the game in play, once the program next waits for a key (not while the computer
  // thinks).
  window.orvakReviewGame = function() {
    if (Module._orvak_web_review) {
      Module._orvak_web_review(-1);
    }
  };
  // Reviews the saved game `text` (a kept game, a game from a file or a link) in place of the
  // picture of the game in play, which goes on where it stands once the review is left. Returns
  // '' when the game is to be reviewed, otherwise why it cannot be, in words that follow
  // "cannot be reviewed: ".
  window.orvakReviewText = function(text) {
    if (!Module._orvak_web_review_text || !Module._orvak_web_review) {
      return 'the game has not started';
    }
    var length = Module.lengthBytesUTF8(text);
    if (length >= 256 * 1024) {
      return 'it is larger than 256 KiB';
    }
    Module.stringToUTF8(text, Module._orvak_web_review_text(), length + 1);
    return Module.UTF8ToString(Module._orvak_web_review(length));
  };

  // A text downloaded as a file.
  function download(text, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  }

  // The work of the menu's entries by their data-action. An entry whose action is missing here
  // is not shown; a switch's action changes it, and the game tells its new state through
  // Module.orvakShowSwitch.
  var menuActions = {
    help: function(byKeyboard) { setHelpOpen(true, byKeyboard); },
    closeHelp: function() {
      setHelpOpen(false);
      focusBoard();
    },
    fullScreen: function() { Module.orvakToggleFullScreen(); },
    fairEscape: function() {
      var on = flipRemembered('fair-escape', 'fairEscape');
      if (Module._orvak_web_set_fair_escape) {
        Module._orvak_web_set_fair_escape(on ? 1 : 0);
      }
    },
    strongOpponent: function() {
      var on = flipRemembered('strong-opponent', 'strongOpponent');
      if (Module._orvak_web_set_strong_opponent) {
        Module._orvak_web_set_strong_opponent(on ? 1 : 0);
      }
    },
    takeBack: function() {
      var on = flipRemembered('take-back', 'takeBack');
      if (Module._orvak_web_set_take_back) {
        Module._orvak_web_set_take_back(on ? 1 : 0);
      }
    },
    assist: function() {
      var on = flipRemembered('assist', 'assist');
      // The assist layer's requests as the game numbers them: 2 on, 3 off.
      if (Module._orvak_web_assist_request) {
        Module._orvak_web_assist_request(on ? 2 : 3);
      }
    },
    hint: function() {
      if (Module._orvak_web_assist_request) {
        Module._orvak_web_assist_request(4);
      }
    },
    shortSpeech: function() {
      var on = flipRemembered('short-speech', 'shortSpeech');
      if (Module._orvak_web_set_short_speech) {
        Module._orvak_web_set_short_speech(on ? 1 : 0);
      }
    },
    describe: function() {
      if (Module._orvak_web_describe) {
        Module._orvak_web_describe();
      }
    },
    // The game as it stands, downloaded as a file; a saved game opened in its place; the game
    // it replaced brought back; the kept game taken over from another tab (kept-game.js).
    saveGame: function() { window.orvakKept.save(); },
    openGame: function() { window.orvakKept.open(); },
    backToReplaced: function() { window.orvakKept.backToReplaced(); },
    takeOver: function() { window.orvakKept.takeOver(); },
    // The review of the game in play or of a listed game, and its steps.
    review: function() { window.orvakReviewGame(); },
    reviewListed: function(byKeyboard, button) {
      var game = listedGames().find(function(listed) { return listed.key === button.dataset.key; });
      if (game) {
        var refusal = window.orvakReviewText(game.text);
        if (refusal) {
          status.textContent = 'The game cannot be reviewed: ' + refusal;
          Module.orvakAnnounce(status.textContent);
        }
      }
    },
    reviewFirst: function() { reviewGo(0); },
    reviewBack: function() { reviewGo(reviewAt.shown - 1); },
    reviewForward: function() { reviewGo(reviewAt.shown + 1); },
    reviewLast: function() { reviewGo(reviewAt.moves); },
    reviewMove: function(byKeyboard, button) { reviewGo(Number(button.dataset.moment)); },
    leaveReview: function() { giveKey(27); },
    // The list of games that are over: shown, closed, one saved to a file, one deleted.
    games: function(byKeyboard) { setGamesOpen(true, byKeyboard); },
    closeGames: function() {
      setGamesOpen(false);
      focusBoard();
    },
    saveListed: function(byKeyboard, button) {
      var game = listedGames().find(function(listed) { return listed.key === button.dataset.key; });
      if (game) {
        download(game.text, 'orvak-' + game.key.slice(GamesPrefix.length) + '.txt');
      }
    },
    linkListed: function(byKeyboard, button) {
      var game = listedGames().find(function(listed) { return listed.key === button.dataset.key; });
      if (game) {
        window.orvakLink.copy(game.text);
      }
    },
    // A link that holds the game as it stands (game-link.js), and a linked game's offer.
    copyLink: function() { window.orvakLink.copyCurrent(); },
    continueLinked: function() { window.orvakLink.continueLinked(); },
    closeLink: function() { window.orvakLink.close(); },
    deleteListed: function(byKeyboard, button) {
      try {
        localStorage.removeItem(button.dataset.key);
      } catch (error) {
        // Nothing removed; the list shows it still.
      }
      showGames();
      var title = document.getElementById('games-title');
      if (byKeyboard) {
        title.focus();
      }
    }
  };
  Array.prototype.forEach.call(menu.querySelectorAll('[data-action]'), function(button) {
    button.parentElement.hidden = !menuActions[button.dataset.action];
  });
  Module.orvakShowSwitch = function(name, on) {
    var button = menu.querySelector('[data-action="' + name + '"]');
    if (button) {
      button.setAttribute('aria-checked', String(Boolean(on)));
    }
  };

  // Switches the page remembers in its storage, as "orvak.KEY" = on or off; the game reads them
  // when it starts. Without storage a switch still holds for this visit.
  var switches = {};
  function remembered(key) {
    if (!(key in switches)) {
      try {
        switches[key] = localStorage.getItem('orvak.' + key) === 'on';
      } catch (error) {
        switches[key] = false;
      }
    }
    return switches[key];
  }
  function flipRemembered(key, action) {
    var on = switches[key] = !remembered(key);
    try {
      localStorage.setItem('orvak.' + key, on ? 'on' : 'off');
    } catch (error) {
      window.orvakKept.switchNotRemembered(
          menu.querySelector('[data-action="' + action + '"]').textContent, error);
    }
    Module.orvakShowSwitch(action, on);
    return on;
  }
  // Read while the program is still on its way: the page's first look into its storage costs a
  // few milliseconds, which the program would otherwise spend before its first picture.
  Module.orvakShowSwitch('fairEscape', remembered('fair-escape'));
  Module.orvakShowSwitch('assist', remembered('assist'));
  Module.orvakShowSwitch('strongOpponent', remembered('strong-opponent'));
  Module.orvakShowSwitch('shortSpeech', remembered('short-speech'));
  Module.orvakShowSwitch('takeBack', remembered('take-back'));

  // What the page sets up once the game is on the screen, so as not to hold up its start: the
  // browser asked to keep the storage, where the game keeps the game in progress too
  // ("orvak.game"), rather than clear it when space runs short, and the offline copy.
  function afterFirstFrame() {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function() {});
    }
    dispatchEvent(new Event('orvakfirstframe'));
    warmUpSearch(WarmUpRounds);
  }

  // The computer's search run a few times for nothing, each time the page is idle, so that the
  // browser has compiled it at its best before the computer first thinks (its first reply cost
  // about twice a later one before). The game never sees it: the search works on a position
  // and areas of its own, with nothing random and no clock.
  var WarmUpRounds = 4;
  function whenIdle(work) {
    if (window.requestIdleCallback) {
      requestIdleCallback(work);
    } else {
      setTimeout(work, 50);
    }
  }
  function warmUpSearch(rounds) {
    if (rounds > 0 && Module._orvak_web_warm_up) {
      whenIdle(function() {
        Module._orvak_web_warm_up();
        warmUpSearch(rounds - 1);
      });
    }
  }

  // Back to the game: whatever the page had open is closed and the keys are the game's again.
  function backToGame() {
    setMenuOpen(false);
    setHelpOpen(false);
    setGamesOpen(false);
    if (window.orvakLink) {
      window.orvakLink.close();
    }
    focusBoard();
  }

  side.addEventListener('click', function(event) {
    var button = event.target.closest('button');
    if (!button) {
      return;
    }
    // A keyboard's press of a button is a click without a pointer position (detail 0).
    var byKeyboard = event.detail === 0;
    if (button === menuButton) {
      setMenuOpen(menu.hidden);
      if (!menu.hidden && byKeyboard) {
        menu.querySelector('li:not([hidden]) button').focus();
      }
    } else if (button.dataset.code) {
      if (menu.contains(button)) {
        setMenuOpen(false);
        focusBoard();
      }
      giveKey(Number(button.dataset.code), button.dataset.extended);
    } else if (menuActions[button.dataset.action]) {
      if (button.getAttribute('role') !== 'menuitemcheckbox') {
        setMenuOpen(false);
      }
      menuActions[button.dataset.action](byKeyboard, button);
      // An entry that closed the menu and opened nothing gives the keys back to the board.
      if (!side.contains(document.activeElement) || document.activeElement.closest('[hidden]')) {
        focusBoard();
      }
    }
    // After a tap or a click the keyboard's keys go to the game, not to the button.
    if (!byKeyboard && document.activeElement === button) {
      focusBoard();
    }
  });

  // Keys are the game's unless the page's own controls have the focus. Shift+Tab is the page's
  // way from the game to its controls (the browser moves the focus), Esc the way back.
  addEventListener('keydown', function(event) {
    var inControls = side.contains(event.target);
    var shiftTab = event.key === 'Tab' && event.shiftKey && !event.ctrlKey && !event.altKey &&
                   !event.metaKey;
    if (!inControls && !shiftTab) {
      return;
    }
    event.stopImmediatePropagation();
    if (inControls && event.key === 'Escape') {
      event.preventDefault();
      backToGame();
    } else if (!inControls) {
      // From the board, which comes first on the page, back to the menu's button.
      event.preventDefault();
      menuButton.focus();
    } else if (menu.contains(event.target)) {
      moveInMenu(event);
    }
  }, true);

  // The menu's own keys: the arrows go from entry to entry, Home and End to the first and last.
  function moveInMenu(event) {
    var entries = Array.prototype.filter.call(menu.querySelectorAll('button'), function(b) {
      return !b.parentElement.hidden;
    });
    var at = entries.indexOf(event.target);
    var to = {ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: entries.length - 1}[event.key];
    if (to === undefined || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    entries[(to + entries.length) % entries.length].focus();
  }

  // The game's words, each a line of the live region; the oldest go once there are many.
  var SpokenLines = 40;
  Module.orvakAnnounce = function(words) {
    var line = document.createElement('p');
    line.textContent = words;
    spoken.appendChild(line);
    while (spoken.childElementCount > SpokenLines) {
      spoken.removeChild(spoken.firstElementChild);
    }
  };

  Module.orvakGameOver = function() {
    document.body.classList.add('ended');
    Array.prototype.forEach.call(menu.querySelectorAll('[data-code]'), function(button) {
      // A key's entry that shares its line with another goes alone.
      if (button.parentElement.childElementCount > 1) {
        button.hidden = true;
      } else {
        button.parentElement.hidden = true;
      }
    });
    layout();
  };
  // The program calls this once, when it has drawn its first picture; the page's own set-up
  // follows in a task of its own, once the program gives the browser the thread.
  Module.orvakFirstFrame = function() {
    window.orvakFirstFrameMs = performance.now();
    setTimeout(afterFirstFrame, 0);
  };

  if (testing) {
    // For the browser tests: the tone calls, the looks for a key and the text on the screen.
    Module.orvakToneLog = [];
    Module.orvakLooks = 0;
    window.orvakTest = {
      tones: function() { return Module.orvakToneLog.slice(); },
      mostGames: function(most) { MostGames = most; },
      looks: function() { return Module.orvakLooks; },
      spoken: function() {
        return Array.prototype.map.call(spoken.children, function(line) { return line.textContent; });
      },
      screenText: function() { return Module.UTF8ToString(Module._orvak_web_screen_text()); },
      picture: function() {
        var picture = window.orvakSharpScale.picture;
        var copy = document.createElement('canvas');
        copy.width = picture.width;
        copy.height = picture.height;
        var context = copy.getContext('2d', {willReadFrequently: true});
        context.drawImage(picture, 0, 0);
        return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
      }
    };
  }
})();
