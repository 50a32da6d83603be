// SDL's OpenGL ES 2 renderer presents in step with the browser's GPU process.
// The game's loop runs on timers, not on the browser's frames, so where the GPU
// process falls behind (WebGL on SwiftShader on a busy CPU) its commands would
// pile up until a sprite's upload waited seconds for room. Each present sends
// the frame on its way (flush); the next frame's first draw, after the game's
// own work for it, waits until the GPU process has taken that frame (getError
// answers only then). A slow GPU costs frames a second, evenly, not freezes;
// a quick one costs nothing, as the wait overlaps the game's work.
mergeInto(LibraryManager.library, {
  $taxiPresent: { sent: false },

  // The runtime's eglSwapBuffers, with the flush.
  eglSwapBuffers__deps: ['$EGL', '$taxiPresent'],
  eglSwapBuffers__sig: 'iii',
  eglSwapBuffers: function () {
    if (!EGL.defaultDisplayInitialized) {
      EGL.setErrorCode(0x3001 /* EGL_NOT_INITIALIZED */);
    } else if (!Module.ctx) {
      EGL.setErrorCode(0x3002 /* EGL_BAD_ACCESS */);
    } else if (Module.ctx.isContextLost()) {
      EGL.setErrorCode(0x300E /* EGL_CONTEXT_LOST */);
    } else {
      Module.ctx.flush();
      taxiPresent.sent = true;
      EGL.setErrorCode(0x3000 /* EGL_SUCCESS */);
      return 1 /* EGL_TRUE */;
    }
    return 0 /* EGL_FALSE */;
  },

  // SDL reaches glDrawArrays through its proc address (emscripten_glDrawArrays):
  // both are replaced. The frame's first draw waits for the frame before.
  glDrawArrays__deps: ['$GL', '$taxiPresent'],
  glDrawArrays__sig: 'viii',
  glDrawArrays: function (mode, first, count) {
    if (taxiPresent.sent) {
      taxiPresent.sent = false;
      GLctx.getError();
    }
    GLctx.drawArrays(mode, first, count);
  },
  emscripten_glDrawArrays__deps: ['glDrawArrays'],
  emscripten_glDrawArrays__sig: 'viii',
  emscripten_glDrawArrays: function (mode, first, count) { _glDrawArrays(mode, first, count); }
});
