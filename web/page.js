// The page's side of the game: the data folder in IndexedDB, one tab at a
// time, and the script language for tests (window.tavrenquil).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.canvas = document.getElementById('canvas');
Module.arguments = ['--data-dir', '/data'];
// A maker's statistics server may be named in the page's address.
(function() {
  var stats = new URLSearchParams(location.search).get('stats');
  if (stats) Module.arguments.push('--stats-url', stats);
})();

function tavrenquilNotice(text) {
  var notice = document.getElementById('notice');
  notice.textContent = text;
  notice.style.display = 'flex';
  Module.canvas.style.display = 'none';
}

// Everything written into /data goes on to IndexedDB at once, one write
// after the other; a write asked for during one follows it.
// The game hears of every outcome: a failed store is a failed save to the
// player, told as a full disk is, until a later store goes through.
var tavrenquilSync = { busy: false, again: false, count: 0, failures: 0 };
function tavrenquilSyncData() {
  if (tavrenquilSync.busy) { tavrenquilSync.again = true; return; }
  tavrenquilSync.busy = true;
  FS.syncfs(false, function(error) {
    tavrenquilSync.busy = false;
    tavrenquilSync.count++;
    var failure = '';
    if (error) {
      tavrenquilSync.failures++;
      var detail = error.message || error.name || (error.errno !== undefined ? 'error ' + error.errno : String(error));
      failure = 'the browser did not store it (' + detail + ')';
      console.warn('the data folder could not be stored: ' + detail);
    }
    Module.ccall('web_storage_done', null, ['string'], [failure]);
    if (tavrenquilSync.again) { tavrenquilSync.again = false; tavrenquilSyncData(); }
  });
}

Module.preRun = (Module.preRun || []).concat([function() {
  addRunDependency('tavrenquil-data');
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  var start = function() {
    FS.syncfs(true, function(error) {
      if (error) console.warn('the data folder could not be read: ' + error);
      // Every file the game keeps is written whole and then renamed into
      // place; a removal is the other change it makes.
      var rename = FS.rename, unlink = FS.unlink;
      FS.rename = function(from, to) {
        rename(from, to);
        if (String(to).indexOf('/data/') === 0) tavrenquilSyncData();
      };
      FS.unlink = function(path) {
        unlink(path);
        if (String(path).indexOf('/data/') === 0) tavrenquilSyncData();
      };
      removeRunDependency('tavrenquil-data');
    });
  };
  // Two tabs on one data folder would overwrite each other's progress: the
  // second one reads nothing and writes nothing, and says so. It starts by
  // itself once the first one is closed; the short grace covers a reload,
  // whose old page may still hold the lock for a moment.
  if (!navigator.locks) { start(); return; }
  var granted = false;
  var refuse = setTimeout(function() {
    if (granted) return;
    window.tavrenquilRefused = true;
    tavrenquilNotice('Tavrenquil is already open in another tab. It starts here once that tab is closed.');
  }, 1500);
  navigator.locks.request('tavrenquil-data-folder', function() {
    granted = true;
    clearTimeout(refuse);
    if (window.tavrenquilRefused) {
      window.tavrenquilRefused = false;
      document.getElementById('notice').style.display = 'none';
      Module.canvas.style.display = 'block';
    }
    start();
    return new Promise(function() {});  // held for as long as the page lives
  });
}]);

// Input wakes a page that slowed its frames while nothing changed.
['keydown', 'keyup', 'pointerdown', 'pointerup', 'pointermove', 'touchstart', 'touchend', 'wheel', 'resize',
 'focus', 'visibilitychange'].forEach(function(type) {
  window.addEventListener(type, function() { if (Module.calledRun) Module._web_wake(); }, true);
});

// The first picture with words in it (the main menu's first frame):
// milliseconds from the navigation, and the frames it took.
Module.tavrenquilFirstFrame = function(frames) {
  window.tavrenquilFirstFrame = performance.now();
  window.tavrenquilFirstFrames = frames;
};

// Tests drive the page with the headless script language, one line a call:
// press NAME, key NAME, keys ..., tap X Y, wait SECONDS, frames N, tree,
// clipboard and screenshot (the canvas as a PNG data address). Each call
// answers once its line has played out.
var tavrenquilAnswers = {};
var tavrenquilNextId = 1;
Module.tavrenquilAnswer = function(id, ok, text) {
  var answer = tavrenquilAnswers[id];
  delete tavrenquilAnswers[id];
  if (answer) (ok ? answer.resolve : answer.reject)(ok ? text : new Error(text));
};
window.tavrenquil = function(line) {
  var words = line.trim().split(/\s+/);
  if (words[0] === 'screenshot') return Promise.resolve(Module.canvas.toDataURL('image/png'));
  if (words[0] === 'synced') {
    return Promise.resolve(!tavrenquilSync.busy && !tavrenquilSync.again ? tavrenquilSync.count : -1);
  }
  // The file these take in a script is the answer here.
  if ((words[0] === 'tree' || words[0] === 'clipboard') && words.length === 1) line += ' page';
  return new Promise(function(resolve, reject) {
    var id = tavrenquilNextId++;
    tavrenquilAnswers[id] = { resolve: resolve, reject: reject };
    Module.ccall('web_command', null, ['number', 'string'], [id, line]);
  });
};
