// The settings' folder kept in the browser's IndexedDB, so that coins and
// consent survive a reload and a closed tab. The folder is read back before
// the game starts and copied out after every write the store makes. When the
// browser keeps no storage for the page (a private window, blocked site data)
// that is said once and the game plays on with settings for this visit.
// Runs in the game script's own scope (--pre-js): FS and IDBFS are its own.
var taxiStorage = { state: 'loading', copies: 0, copying: false, again: false };
Module['taxiStorage'] = taxiStorage;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The data folder the desktop uses under $HOME, which is /home/web_user here.
  var folder = '/home/web_user/.local/share/tinytaxi';
  FS.mkdirTree(folder);
  // Without IndexedDB at all (an old or locked-down browser) the folder stays
  // in memory: mounting it there would stop the game before its first frame.
  var database = null;
  try { database = window.indexedDB; } catch (e) { database = null; }
  if (!database) {
    refused('this browser has no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency('settings');
  FS.syncfs(true, function (err) {
    if (err) {
      refused(describeStorageError(err));
    } else {
      taxiStorage.state = 'ready';
    }
    removeRunDependency('settings');
  });
  // Without this, a browser may clear the page's storage when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      taxiStorage.persistent = granted;
      console.log(granted ? '[settings] the browser keeps this page\'s storage for good'
                          : '[settings] the browser may clear this page\'s storage when space runs short');
    }, function () { taxiStorage.persistent = false; });
  }
});

function refused(reason) {
  taxiStorage.state = 'refused';
  console.warn('[settings] the browser keeps no storage for this page (' + reason + '): settings last for this visit');
}

function describeStorageError(err) {
  if (!err) return 'no reason given';
  return err.name ? err.name + (err.message ? ': ' + err.message : '') : String(err);
}

// Called by the store after each change to its file. One copy runs at a time;
// a write during a copy is copied by the next one.
Module['taxiSettingsWritten'] = function () {
  if (taxiStorage.state !== 'ready') return;
  if (taxiStorage.copying) {
    taxiStorage.again = true;
    return;
  }
  taxiStorage.copying = true;
  FS.syncfs(false, function (err) {
    taxiStorage.copying = false;
    if (err) {
      console.warn('[settings] the browser did not keep the settings (' + describeStorageError(err) +
                   '); they are copied again at the next change');
    } else {
      taxiStorage.copies++;
    }
    if (taxiStorage.again) {
      taxiStorage.again = false;
      Module['taxiSettingsWritten']();
    }
  });
};
