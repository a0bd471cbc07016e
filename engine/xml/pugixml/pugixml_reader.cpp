// readXml on pugixml: its document, copied into the element tree.
#include <pugixml.hpp>

#include <string>

#include "engine/xml/xml_tree.h"

namespace ff {
namespace {

void noteFault(XmlTree& tree, std::string what) {
  if (tree.error.empty()) tree.error = std::move(what);
}

XmlElement copyOf(pugi::xml_node node, int depth, XmlTree& tree) {
  XmlElement e;
  e.name = node.name();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    const pugi::xml_node_type type = child.type();
    if (type == pugi::node_pcdata || type == pugi::node_cdata) {
      e.text += child.value();
    } else if (type == pugi::node_element) {
      if (depth >= kMaxXmlDepth) {
        noteFault(tree, "elements nested deeper than " + std::to_string(kMaxXmlDepth) +
                            " levels are left out, from byte " +
                            std::to_string(child.offset_debug()));
        continue;
      }
      e.children.push_back(copyOf(child, depth + 1, tree));
    }
  }
  return e;
}

}  // namespace

XmlTree readXml(std::string_view text) {
  XmlTree tree;
  pugi::xml_document doc;
  // parse_default expands only the standard entities and skips a DOCTYPE
  // without following it; whitespace-only text is kept as the browser keeps it.
  const pugi::xml_parse_result parsed = doc.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  // A cut or broken document keeps what was parsed before the fault.
  if (!parsed) {
    tree.error =
        std::string(parsed.description()).append(" at byte ").append(std::to_string(parsed.offset));
  }
  if (pugi::xml_node root = doc.document_element()) tree.root = copyOf(root, 1, tree);
  return tree;
}

}  // namespace ff
