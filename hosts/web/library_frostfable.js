// What the web host's C++ asks of the page (declared in web_page.h). Each
// entry hands over to ffPage, defined by page.js.
mergeInto(LibraryManager.library, {
  ff_web_publish_event: function(json) {
    ffPage.publish(JSON.parse(UTF8ToString(json)));
  },
  ff_web_open_link: function(url) {
    ffPage.openLink(UTF8ToString(url));
  },
  ff_web_leave: function() {
    ffPage.exitQuestion.ask();
  },
  ff_web_keep_files: function() {
    ffPage.storage.save();
  },
  ff_web_has_driver: function() {
    return ffPage.driver() ? 1 : 0;
  },
  ff_web_perform_input: function(steps) {
    ffPage.performInput(JSON.parse(UTF8ToString(steps)));
  },
  ff_web_first_frame: function() {
    ffPage.firstFrame();
  },
  ff_web_frame_worked: function(ms) {
    ffPage.frameWorked(ms);
  },
  ff_web_lose_context__deps: ['$GL'],
  ff_web_lose_context: function(handle) {
    var gl = GL.contexts[handle] && GL.contexts[handle].GLctx;
    var extension = gl && gl.getExtension('WEBGL_lose_context');
    if (!extension) return 0;
    // Back only after the loss has been handled (the game's own listener came first).
    gl.canvas.addEventListener('webglcontextlost', function() {
      setTimeout(function() { extension.restoreContext(); }, 0);
    }, {once: true});
    extension.loseContext();
    return 1;
  },
  ff_web_enable_gl_extensions__deps: ['$GL'],
  ff_web_enable_gl_extensions: function(handle) {
    var context = GL.contexts[handle];
    if (!context) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
  },
});
