#include "engine/particle/plist.h"

#include <pugixml.hpp>

#include <utility>

namespace ff::plist {
namespace {

constexpr std::pair<std::string_view, Kind> kScalars[] = {{"string", Kind::String},
                                                          {"real", Kind::Real},
                                                          {"integer", Kind::Integer},
                                                          {"date", Kind::Date},
                                                          {"data", Kind::Data}};

// Walks the root dictionary that pugixml parsed; the first fault ends the walk.
class Walker {
 public:
  explicit Walker(Document& doc) : doc_(doc) {}

  void dict(pugi::xml_node root) {
    for (pugi::xml_node key = firstElement(root); key && !failed(); key = nextElement(key)) {
      if (std::string_view(key.name()) != "key") return fail(key, "expected <key>");
      pugi::xml_node value = nextElement(key);
      if (!value) return fail(key, "key without a value");
      Entry e;
      e.key = key.child_value();
      if (!read(value, &e)) return;
      doc_.entries.push_back(std::move(e));
      key = value;
    }
  }

 private:
  static bool isElement(pugi::xml_node n) { return n.type() == pugi::node_element; }
  static pugi::xml_node firstElement(pugi::xml_node parent) {
    pugi::xml_node n = parent.first_child();
    while (n && !isElement(n)) n = n.next_sibling();
    return n;
  }
  static pugi::xml_node nextElement(pugi::xml_node n) {
    for (n = n.next_sibling(); n && !isElement(n); n = n.next_sibling()) {
    }
    return n;
  }

  bool read(pugi::xml_node value, Entry* e) {
    const std::string_view name = value.name();
    for (auto [scalar, kind] : kScalars) {
      if (name != scalar) continue;
      if (firstElement(value)) {
        fail(value, std::string("<").append(name).append("> holds elements"));
        return false;
      }
      e->kind = kind;
      e->text = value.child_value();
      return true;
    }
    if (name == "true" || name == "false") {
      e->kind = Kind::Bool;
      e->text = std::string(name);
      return true;
    }
    // Nested containers are kept as a kind only: no effect reads into them.
    if (name == "dict" || name == "array") {
      e->kind = name == "dict" ? Kind::Dict : Kind::Array;
      return true;
    }
    fail(value, std::string("unknown element <").append(name).append(">"));
    return false;
  }

  // The first fault is the one reported, pugixml's included.
  void fail(pugi::xml_node at, std::string what) {
    failed_ = true;
    if (doc_.error.empty()) {
      doc_.error = what.append(" at byte ").append(std::to_string(at.offset_debug()));
    }
  }
  bool failed() const { return failed_; }

  Document& doc_;
  bool failed_ = false;
};

}  // namespace

Document read(std::string_view xml) {
  Document doc;
  pugi::xml_document tree;
  // Only the standard entities are expanded; a DOCTYPE line is skipped, never followed.
  const pugi::xml_parse_result parsed =
      tree.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  // A cut or broken file keeps what was parsed before the fault.
  if (!parsed) {
    doc.error =
        std::string(parsed.description()).append(" at byte ").append(std::to_string(parsed.offset));
  }
  pugi::xml_node root = tree.document_element();
  if (std::string_view(root.name()) == "plist") root = root.first_child();
  while (root && root.type() != pugi::node_element) root = root.next_sibling();
  if (std::string_view(root.name()) != "dict") {
    if (doc.error.empty()) doc.error = "no root dictionary";
    return doc;
  }
  doc.hasRoot = true;
  Walker(doc).dict(root);
  return doc;
}

const char* kindName(Kind k) {
  switch (k) {
    case Kind::String:
      return "string";
    case Kind::Real:
      return "real";
    case Kind::Integer:
      return "integer";
    case Kind::Bool:
      return "bool";
    case Kind::Date:
      return "date";
    case Kind::Data:
      return "data";
    case Kind::Array:
      return "array";
    case Kind::Dict:
      return "dict";
  }
  return "?";
}

}  // namespace ff::plist
