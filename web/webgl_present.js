// The runtime's eglSwapBuffers (SDL's OpenGL ES 2 renderer presents through
// it), with one change: each frame waits until the browser's GPU process has
// taken the frame before (getError answers only once it has). The game's loop
// runs on timers, not on the browser's frames, so where the GPU process falls
// behind (WebGL on SwiftShader on a busy CPU) its commands would pile up until
// a sprite's upload waited seconds for room; this way a slow GPU costs frames
// a second, evenly, instead of freezes.
mergeInto(LibraryManager.library, {
  eglSwapBuffers__deps: ['$EGL'],
  eglSwapBuffers__sig: 'iii',
  eglSwapBuffers: function () {
    if (!EGL.defaultDisplayInitialized) {
      EGL.setErrorCode(0x3001 /* EGL_NOT_INITIALIZED */);
    } else if (!Module.ctx) {
      EGL.setErrorCode(0x3002 /* EGL_BAD_ACCESS */);
    } else if (Module.ctx.isContextLost()) {
      EGL.setErrorCode(0x300E /* EGL_CONTEXT_LOST */);
    } else {
      Module.ctx.getError();
      EGL.setErrorCode(0x3000 /* EGL_SUCCESS */);
      return 1 /* EGL_TRUE */;
    }
    return 0 /* EGL_FALSE */;
  }
});
