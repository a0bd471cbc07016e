// What the web host's C++ asks of the page (declared in web_page.h). Each
// entry hands over to ffPage, defined by page.js.
mergeInto(LibraryManager.library, {
  ff_web_publish_event: function(json) {
    ffPage.publish(JSON.parse(UTF8ToString(json)));
  },
  ff_web_open_link: function(url) {
    ffPage.gate.ask(UTF8ToString(url));
  },
  ff_web_gate_open: function() {
    return ffPage.gate.isOpen() ? 1 : 0;
  },
  ff_web_leave: function() {
    ffPage.history.leave();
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
});
