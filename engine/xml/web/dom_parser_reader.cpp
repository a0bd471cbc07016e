// readXml in the browser: the page's own DOMParser reads the text
// (library_dom_xml.js) and hands the element tree back as JSON, which
// nlohmann turns into the engine's tree.
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/xml/xml_tree.h"

// library_dom_xml.js
extern "C" {
// Reads `size` bytes of UTF-8; returns the length of its JSON reading.
int ff_xml_read(const char* bytes, int size, int maxDepth);
// Copies that reading into `out`, which has room for `size` bytes and a zero.
void ff_xml_take(char* out, int size);
}

namespace ff {
namespace {

constexpr const char* kNotTakenOver = "the browser's reading cannot be taken over";

// [name, text, [children]], as deep as the reading may be.
bool toElement(const nlohmann::json& from, XmlElement& to, int depth) {
  if (!from.is_array() || from.size() != 3 || !from[0].is_string() || !from[1].is_string() ||
      !from[2].is_array() || depth > kMaxXmlDepth) {
    return false;
  }
  to.name = from[0].get<std::string>();
  to.text = from[1].get<std::string>();
  to.children.resize(from[2].size());
  for (size_t i = 0; i < from[2].size(); ++i) {
    if (!toElement(from[2][i], to.children[i], depth + 1)) return false;
  }
  return true;
}

}  // namespace

XmlTree readXml(std::string_view text) {
  XmlTree tree;
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    tree.error = "the document is too large";
    return tree;
  }
  const int size = ff_xml_read(text.data(), static_cast<int>(text.size()), kMaxXmlDepth);
  std::vector<char> bytes(static_cast<size_t>(size) + 1);
  ff_xml_take(bytes.data(), size);
  const nlohmann::json reading =
      nlohmann::json::parse(bytes.begin(), bytes.begin() + size, nullptr, false);
  if (!reading.is_object()) {
    tree.error = kNotTakenOver;
    return tree;
  }
  if (reading.contains("error") && reading["error"].is_string()) {
    tree.error = reading["error"].get<std::string>();
  }
  if (reading.contains("root")) {
    XmlElement root;
    if (toElement(reading["root"], root, 1)) {
      tree.root = std::move(root);
    } else if (tree.error.empty()) {
      tree.error = kNotTakenOver;
    }
  }
  return tree;
}

}  // namespace ff
