// Script the game's wasm needs from the page's runtime. SDL's sound calls
// two runtime helpers this compiler only adds when something asks for them.
mergeInto(LibraryManager.library, {
  taxi_page_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  taxi_page_support: function () {},

  // Replaces the runtime's own, which listens once for a touchstart: a touch
  // browser lets audio start only on the end of a tap (or a click or a key),
  // so the first tap left the game silent for good. Every such event tries
  // again until the sound runs. A hidden tab stops the sound device, and
  // starts it again when shown.
  $autoResumeAudioContext: function (ctx) {
    Module['taxiAudio'] = ctx;
    var wanted = true;
    var resume = function () {
      if (wanted && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(function () {});
    };
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (name) {
      document.addEventListener(name, resume, true);
    });
    document.addEventListener('visibilitychange', function () {
      wanted = !document.hidden;
      if (!wanted && ctx.state === 'running') ctx.suspend().catch(function () {});
      resume();
    });
  },
});
