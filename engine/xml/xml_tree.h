// XML as a small tree of elements: each element's name, its own text and its
// child elements. Formats built on XML (the particle files' property lists)
// walk this tree, so their rules are written once for every platform.
//
//   XmlTree tree = readXml(text);
//   if (!tree.error.empty()) warn(tree.error);   // a fault, even with a tree
//   if (tree.root) for (const XmlElement& child : tree.root->children) ...
//
// The build picks the reader: pugixml on the desktop and the phone
// (engine/xml/pugixml/), the browser's own DOMParser in the browser build
// (engine/xml/web/), which has no pugixml. Both read only what is in the
// text: a DOCTYPE is never followed, and no entity beyond the standard five
// and character references is expanded (the browser's reader refuses a
// document that declares entities of its own).
//
// A broken or cut document keeps what was read before the fault, and
// `error` (one line) says what went wrong. Comments, processing
// instructions and attributes are left out. Elements nested deeper than
// kMaxXmlDepth are left out too, with an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

inline constexpr int kMaxXmlDepth = 64;

struct XmlElement {
  std::string name;
  // The element's own character data (text and CDATA directly inside it, in
  // order, entities decoded, whitespace kept); not its children's.
  std::string text;
  std::vector<XmlElement> children;
};

struct XmlTree {
  std::optional<XmlElement> root;
  std::string error;  // empty when the whole document read cleanly
};

XmlTree readXml(std::string_view text);

}  // namespace ff
