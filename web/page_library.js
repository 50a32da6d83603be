// Script the game's wasm needs from the page's runtime. SDL's sound calls
// two runtime helpers this compiler only adds when something asks for them.
mergeInto(LibraryManager.library, {
  taxi_page_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  taxi_page_support: function () {},
});
