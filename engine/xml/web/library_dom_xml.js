// The browser's DOMParser as the engine's XML reader (dom_parser_reader.cpp).
// ff_xml_read keeps its reading as JSON ({"root": [name, text, [children]],
// "error": "..."}) and says how long it is; ff_xml_take copies it out.
//
// Browsers mark a fault with a <parsererror> element: Chromium puts it first
// inside the root element and keeps what it read before the fault, Firefox
// makes it the whole document. Either way its message becomes the error and
// the element itself is no part of the tree.
mergeInto(LibraryManager.library, {
  $ffXml: {
    reading: null,
    faultNamespaces: ['http://www.w3.org/1999/xhtml',
                      'http://www.mozilla.org/newlayout/xml/parsererror.xml'],

    isFault: function(e) {
      return e.localName === 'parsererror' && ffXml.faultNamespaces.indexOf(e.namespaceURI) >= 0;
    },

    oneLine: function(text) {
      return text.replace(/\s+/g, ' ').trim().slice(0, 240);
    },

    // [name, own text, children], children no deeper than maxDepth.
    copy: function(e, depth, maxDepth, reading) {
      var text = '';
      var children = [];
      for (var n = e.firstChild; n; n = n.nextSibling) {
        if (n.nodeType === Node.TEXT_NODE || n.nodeType === Node.CDATA_SECTION_NODE) {
          text += n.nodeValue;
        } else if (n.nodeType === Node.ELEMENT_NODE && !ffXml.isFault(n)) {
          if (depth >= maxDepth) {
            reading.error = reading.error ||
                'elements nested deeper than ' + maxDepth + ' levels are left out';
            continue;
          }
          children.push(ffXml.copy(n, depth + 1, maxDepth, reading));
        }
      }
      return [e.nodeName, text, children];
    },

    read: function(source, maxDepth) {
      var reading = {};
      // The browser's reader would expand a document's own entities, however
      // many times they nest; the game's files never declare any.
      if (/<!ENTITY/.test(source)) {
        reading.error = 'a document that declares its own entities is not read';
        return reading;
      }
      var doc = new DOMParser().parseFromString(source, 'text/xml');
      var root = doc.documentElement;
      var faults = Array.prototype.filter.call(doc.getElementsByTagNameNS('*', 'parsererror'),
                                               ffXml.isFault);
      if (faults.length) {
        var message = faults[0].querySelector('div') || faults[0];
        reading.error = ffXml.oneLine(message.textContent) || 'the browser cannot read it';
        // Nothing was read when the fault is the whole document (Firefox) or
        // sits in a page the browser made around it (no root element at all).
        if (root && (ffXml.isFault(root) || ffXml.faultNamespaces.indexOf(root.namespaceURI) >= 0)) {
          root = null;
        }
      }
      if (root) reading.root = ffXml.copy(root, 1, maxDepth, reading);
      return reading;
    },
  },

  ff_xml_read__deps: ['$ffXml'],
  ff_xml_read: function(bytes, size, maxDepth) {
    var source = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size));
    ffXml.reading = JSON.stringify(ffXml.read(source, maxDepth));
    return lengthBytesUTF8(ffXml.reading);
  },

  ff_xml_take__deps: ['$ffXml'],
  ff_xml_take: function(out, size) {
    stringToUTF8(ffXml.reading, out, size + 1);
    ffXml.reading = null;
  },
});
