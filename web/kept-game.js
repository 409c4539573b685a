'use strict';
// The game in progress in the site's storage ("orvak.game"), for the program and the menu. One
// tab at a time holds it, through a lock of the site's: another tab goes on from the kept game
// as it found it but keeps nothing, or takes the kept game over from the menu. The program does
// not wait for the lock, which can take longer than the program's start: it goes on with the
// kept game at once, and what it hands over meanwhile is written once the lock is held. Every write that fails is told, in the status
// line beside the game's own words and to the spoken panel, and the game as it stands stays here
// for the menu's "Save the game to a file" whether it could be written or not. A game that gives
// way to another (a saved game opened, the kept game taken over) is kept as the replaced game,
// which the menu brings back; a kept game that cannot go on is set aside, never over another.
(function() {
  var Module = window.Module;
  var status = document.getElementById('status');
  var menu = document.getElementById('menu');

  var Key = 'orvak.game';
  // The names a bad kept game is set aside under, as the desktop's: .bad, .bad.1 ... .bad.999.
  var BadKey = Key + '.bad';
  // The replaced games, the newest under the highest number: .replaced, .replaced.1 ...
  var ReplacedKey = Key + '.replaced';
  var MostNames = 1000;
  // Words for the page after it reloads, in the tab's own storage.
  var NoteKey = 'orvak.note';
  // How long a tab waits for the lock before it takes another tab to hold it: a tab that has
  // just been reloaded or closed gives it up a moment after the next page has asked for it.
  var LockWaitMs = 1500;

  var words = {
    full: 'the storage for this site is full',
    notStored: 'what was written did not stay',
    noStorage: 'this page has no storage for the site',
    notKept: function(why) {
      return 'The game is no longer being kept: the browser\'s storage refused it (' + why +
             '). Save it to a file from the menu to keep it.';
    },
    keptAgain: 'The game is being kept again.',
    tooLong: 'The game is too long to keep: the kept game holds it as it was. ' +
             'Save it to a file from the menu to keep it.',
    otherTab: 'This game is not kept: the kept game is open in another tab of this page. ' +
              'Close that tab and reload this one to go on with it, or take it over from the menu.',
    takenOver: 'This game is no longer kept: another tab has taken the kept game over. ' +
               'Save it to a file from the menu to keep it.',
    notOpened: function(name, why) {
      return 'The file ' + name + ' was not opened: ' + why + '. The game goes on.';
    },
    openInOtherTab: 'the kept game is open in another tab of this page',
    noReplacedName: 'every name up to ' + ReplacedKey + '.' + (MostNames - 1) + ' is taken',
    storageRefused: function(why) { return 'the browser\'s storage refused it (' + why + ')'; },
    opened: function(name) {
      return 'Going on with the game in ' + name + '; the game it replaced is kept: ' +
             'the menu\'s "Back to the replaced game" goes back to it.';
    },
    wentBack: 'Back to the replaced game; the game left is kept in its place: ' +
              'the menu\'s "Back to the replaced game" goes back to it.',
    tookOver: 'Going on with the kept game; the game this tab played is kept: ' +
              'the menu\'s "Back to the replaced game" goes back to it.',
    noBadName: 'every name up to ' + BadKey + '.' + (MostNames - 1) + ' is taken',
    notStarted: 'the game has not started yet',
    nothingToSave: 'There is no game to save yet.',
    switchForVisit: function(name, why) {
      return 'The ' + name + ' switch holds for this visit only: the browser\'s storage refused it (' +
             why + ').';
    },
  };

  // Whether this tab holds the kept game (taken to until the lock says otherwise) and knows it,
  // writes it, and the text of the game as it stands.
  var holds = true;
  var settled = false;
  var keeping = true;
  var failing = false;
  var current = null;

  // The status line: the game's words, then the page's notices, each on a line of its own. A
  // lasting notice holds as long as what it says; a passing one until the game's words change.
  var gameStatus = '';
  var lasting = '';
  var passing = '';
  var passingUnder = '';
  // A notice about a game offered or refused (a link's), which holds until the game here
  // changes: the time the game takes to start cannot take it away before it is read.
  var untilMove = '';
  var untilMoveGame = null;
  function gameOf(text) {
    return text === null ? null : text.replace(/\nclock-[^\n]*/g, '');
  }
  function render() {
    status.textContent = gameStatus;
    [lasting, untilMove, passing].forEach(function(notice) {
      if (notice) {
        status.appendChild(document.createElement('br'));
        status.appendChild(document.createTextNode(notice));
      }
    });
  }
  function say(text) {
    if (Module.orvakAnnounce) {
      Module.orvakAnnounce(text);
    }
  }
  function noticeLasting(text) {
    lasting = text;
    render();
    if (text) {
      say(text);
    }
  }
  function noticePassing(text) {
    passing = text;
    passingUnder = gameStatus;
    render();
    say(text);
  }
  Module.orvakShowStatus = function(text) {
    document.title = text;
    if (passing && text !== passingUnder) {
      passing = '';
    }
    gameStatus = text;
    render();
  };

  function why(error) {
    if (error && (error.name === 'QuotaExceededError' || error.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                  error.code === 22)) {
      return words.full;
    }
    return error && error.message ? error.message : String(error);
  }
  function read(key) {
    try {
      return localStorage.getItem(key);
    } catch (error) {
      return null;
    }
  }
  // Writes and reads back: empty when the text stays, else why not.
  function write(key, text) {
    try {
      localStorage.setItem(key, text);
      return localStorage.getItem(key) === text ? '' : words.notStored;
    } catch (error) {
      return why(error);
    }
  }
  function remove(key) {
    try {
      localStorage.removeItem(key);
    } catch (error) {
      // What stays is a copy: nothing is lost.
    }
  }
  function slotName(base, i) {
    return i > 0 ? base + '.' + i : base;
  }
  // The number of the newest replaced game, -1 when there is none.
  var ReplacedName = /^orvak\.game\.replaced(?:\.([0-9]+))?$/;
  function newestReplaced() {
    var newest = -1;
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var found = ReplacedName.exec(localStorage.key(i));
        if (found) {
          newest = Math.max(newest, found[1] ? Number(found[1]) : 0);
        }
      }
    } catch (error) {
      return -1;
    }
    return newest;
  }

  function updateMenu() {
    var show = {backToReplaced: holds && newestReplaced() >= 0, takeOver: !holds && lockable()};
    Object.keys(show).forEach(function(action) {
      var button = menu.querySelector('[data-action="' + action + '"]');
      if (button) {
        button.parentElement.hidden = !show[action];
      }
    });
  }

  // Leaves this page for the kept game as it now is, with words for the page that follows; the
  // game here is written no more (not even as the page goes), since the kept game is no longer
  // its own.
  function reloadInto(note) {
    keeping = false;
    try {
      sessionStorage.setItem(NoteKey, note);
    } catch (error) {
      // Only the words after the reload are lost; the games are where they were written.
    }
    location.reload();
  }

  // The game as it stands handed over once more, its running clock charged up to now.
  function standing() {
    if (Module._orvak_web_keep_now) {
      Module._orvak_web_keep_now();
    }
  }

  // The game here kept as the newest replaced game and `text` (null: the kept game as it is) as
  // the kept game: empty when done, else why not, with nothing changed.
  function replaceWith(text) {
    standing();
    var leaving = current !== null ? current : read(Key);
    if (leaving !== null) {
      var slot = newestReplaced() + 1;
      if (slot >= MostNames) {
        return words.noReplacedName;
      }
      var problem = write(slotName(ReplacedKey, slot), leaving);
      if (problem) {
        remove(slotName(ReplacedKey, slot));
        return words.storageRefused(problem);
      }
      if (text !== null) {
        problem = write(Key, text);
        if (problem) {
          write(Key, leaving);
          remove(slotName(ReplacedKey, slot));
          return words.storageRefused(problem);
        }
      }
    } else if (text !== null) {
      var failed = write(Key, text);
      if (failed) {
        return words.storageRefused(failed);
      }
    }
    return '';
  }

  function lockable() {
    return Boolean(navigator.locks && navigator.locks.request);
  }
  var forever = function() { return new Promise(function() {}); };
  var heldLock = false;
  function lost() {
    holds = false;
    keeping = false;
    noticeLasting(words.takenOver);
    updateMenu();
  }
  // Whether this tab holds the kept game, once known. A lock once held and then lost was taken
  // over by another tab.
  var ready = new Promise(function(resolve) {
    if (!lockable()) {
      resolve(true);
      return;
    }
    var held = function() {
      heldLock = true;
      resolve(true);
      return forever();
    };
    var ended = function(error) {
      if (heldLock) {
        lost();
      } else {
        // No lock to be had at all: as in a browser without locks.
        resolve(!(error && error.name === 'AbortError'));
      }
    };
    navigator.locks.request(Key, {ifAvailable: true}, function(lock) {
      if (lock) {
        return held();
      }
      var controller = new AbortController();
      var timer = setTimeout(function() { controller.abort(); }, LockWaitMs);
      navigator.locks.request(Key, {signal: controller.signal}, function() {
        clearTimeout(timer);
        return held();
      }).catch(ended);
      return null;
    }).catch(ended);
  }).then(function(got) {
    settled = true;
    holds = got;
    if (!got) {
      keeping = false;
      noticeLasting(words.otherTab);
    } else if (current !== null) {
      kept.keep(current);
    }
    updateMenu();
  });

  var startedNow = null;
  var started = new Promise(function(resolve) {
    startedNow = function() { setTimeout(resolve, 0); };
  });

  var kept = window.orvakKept = {
    // For the program: the kept game's text, null when there is none.
    read: function() { return read(Key); },
    // The game as it stands, after every move and setting.
    keep: function(text) {
      current = text;
      if (untilMove && gameOf(text) !== untilMoveGame) {
        untilMove = '';
        render();
      }
      if (!settled || !holds || !keeping) {
        return;
      }
      var problem = write(Key, text);
      if (problem && !failing) {
        failing = true;
        noticeLasting(words.notKept(problem));
      } else if (!problem && failing) {
        failing = false;
        noticeLasting('');
        say(words.keptAgain);
      }
    },
    keepingStopped: function() {
      keeping = false;
      noticeLasting(words.tooLong);
    },
    // The kept game that cannot go on, to the first free name of orvak.game.bad, .bad.1 ...: that
    // name, or why it could not go (it then stays, and nothing is kept over it).
    setAside: function() {
      var text = read(Key);
      for (var i = 0; i < MostNames; ++i) {
        var name = slotName(BadKey, i);
        var there;
        try {
          there = localStorage.getItem(name);
        } catch (error) {
          keeping = false;
          return {error: why(error)};
        }
        if (there !== null) {
          continue;
        }
        var problem = write(name, text);
        if (problem) {
          remove(name);
          keeping = false;
          return {error: problem};
        }
        remove(Key);
        return {name: name};
      }
      keeping = false;
      return {error: words.noBadName};
    },
    // The person's first turn is on the screen: the program's words about the start, and the
    // page's own about the reload that led here.
    firstTurn: function(startWords) {
      startedNow();
      var note = null;
      try {
        note = sessionStorage.getItem(NoteKey);
        sessionStorage.removeItem(NoteKey);
      } catch (error) {
        note = null;
      }
      var text = [startWords, note].filter(Boolean).join(' ');
      if (text) {
        if (keeping) {
          noticePassing(text);
        } else {
          noticeLasting(text);
        }
      }
    },

    // Whether the program may write the game again as it stands over `text`, the one it handed
    // over last: only while the storage still holds it, never over one another writer put
    // there; where this tab writes nothing anyway, so that the game here is up to date.
    stillOurs: function(text) {
      return !settled || !holds || !keeping || failing || read(Key) === text;
    },

    // The menu's entries. The game as it stands, its clocks charged up to now.
    save: function() {
      standing();
      var text = current !== null ? current : kept.read();
      if (text === null) {
        noticePassing(words.nothingToSave);
        return;
      }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
      link.download = 'orvak-game.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
    },
    // A saved game file, checked by the program before anything changes: a refused one changes
    // nothing and is told; an accepted one becomes the kept game, the game it replaces the
    // newest replaced game, and the page starts again with it.
    open: function() {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.txt,text/plain';
      input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        if (!file) {
          return;
        }
        file.text().then(function(text) {
          kept.replaceGame(text, function(problem) { return words.notOpened(file.name, problem); },
                           words.opened(file.name));
        }, function(error) {
          noticePassing(words.notOpened(file.name, why(error)));
        });
      });
      input.click();
    },
    // `text` in place of the game here, once the program has checked it: a refused one changes
    // nothing and `refused(why)` is told; an accepted one becomes the kept game, the game it
    // replaces the newest replaced game and a game of the list of games, and the page starts
    // again with it, `note` told.
    replaceGame: function(text, refused, note) {
      return ready.then(function() {
        var problem = kept.check(text);
        if (!problem && !holds) {
          problem = words.openInOtherTab;
        }
        if (!problem) {
          problem = replaceWith(text);
        }
        if (problem) {
          noticePassing(refused(problem));
          return;
        }
        // The game it replaces goes to the list of games too, as it was kept last.
        if (Module._orvak_web_leave_for_another) {
          Module._orvak_web_leave_for_another();
        }
        reloadInto(note);
      });
    },
    // Why the program would not go on with `text`; empty when it would. With `overToo` a game
    // that is over is taken too (Module._orvak_web_opened_game_result then says how it went).
    check: function(text, overToo) {
      if (!Module._orvak_web_check_opened_game) {
        return words.notStarted;
      }
      var size = 256 * 1024;
      var length = Module.lengthBytesUTF8(text);
      if (length < size) {
        Module.stringToUTF8(text, Module._orvak_web_opened_game_text(), size);
      }
      var checker = overToo ? Module._orvak_web_check_linked_game : Module._orvak_web_check_opened_game;
      return Module.UTF8ToString(checker(length < size ? length : -1));
    },
    // The game as it stands, its clocks charged up to now; null before there is one.
    standing: function() {
      standing();
      return current !== null ? current : kept.read();
    },
    // Words of the page's own, in the status line until the game's words change and to the
    // spoken panel; with `untilChanged`, in the status line until the game itself changes.
    tell: function(text, untilChanged) {
      if (!untilChanged) {
        noticePassing(text);
        return;
      }
      untilMove = text;
      untilMoveGame = gameOf(current !== null ? current : read(Key));
      render();
      say(text);
    },
    // Settles once the person's first turn is on the screen and the start's words are told.
    started: started,
    // The newest replaced game back as the kept game, the game here kept in its place.
    backToReplaced: function() {
      ready.then(kept.backNow);
    },
    backNow: function() {
      var slot = newestReplaced();
      var text = slot >= 0 ? read(slotName(ReplacedKey, slot)) : null;
      if (text === null || !holds) {
        updateMenu();
        return;
      }
      var problem = replaceWith(text);
      if (problem) {
        noticePassing(words.notOpened(slotName(ReplacedKey, slot), problem));
        return;
      }
      remove(slotName(ReplacedKey, slot));
      reloadInto(words.wentBack);
    },
    // The kept game taken from the tab that holds it; the game here kept as the replaced game.
    takeOver: function() {
      if (holds || !lockable()) {
        return;
      }
      navigator.locks.request(Key, {steal: true}, function() {
        holds = true;
        var problem = replaceWith(null);
        if (problem) {
          noticePassing(words.notOpened(Key, problem));
        } else {
          reloadInto(words.tookOver);
        }
        return forever();
      }).catch(function() {});
    },
    // A switch the storage would not remember.
    switchNotRemembered: function(name, error) {
      noticePassing(words.switchForVisit(name, why(error)));
    },
  };
  updateMenu();
})();
