/*
 * Turns the element tree of the XML reader into a flat list of key/value entries. read() takes
 * over the reader's error, finds the root dictionary, bare or as the first child of <plist>, and
 * lets a Walker append to the same Document. The walker runs even when the reader reported a fault
 * but still gave a root, so the entries that were readable are kept and the earlier error stands.
 */
#include "engine/particle/plist.h"

#include <utility>

#include "engine/xml/xml_tree.h"

namespace ff::plist {
namespace {

constexpr std::pair<std::string_view, Kind> kScalars[] = {{"string", Kind::String},
                                                          {"real", Kind::Real},
                                                          {"integer", Kind::Integer},
                                                          {"date", Kind::Date},
                                                          {"data", Kind::Data}};

// Walks the root dictionary of the element tree; the first fault ends the walk.
class Walker {
 public:
  explicit Walker(Document& doc) : doc_(doc) {}

  void dict(const XmlElement& root) {
    const std::vector<XmlElement>& items = root.children;
    // Keys and values alternate among the children, so each step takes two. With three children
    // the first pair is stored, then i = 2 finds a key and no partner and stops there.
    for (size_t i = 0; i < items.size(); i += 2) {
      const XmlElement& key = items[i];
      if (key.name != "key") return fail(i, "expected <key>, found <" + key.name + ">");
      if (i + 1 == items.size()) return fail(i, "key without a value");
      Entry e;
      e.key = key.text;
      // The entry is stored only after its value was accepted, so a bad value leaves no
      // half-filled entry behind.
      if (!read(items[i + 1], i + 1, &e)) return;
      doc_.entries.push_back(std::move(e));
    }
  }

 private:
  bool read(const XmlElement& value, size_t at, Entry* e) {
    const std::string_view name = value.name;
    for (auto [scalar, kind] : kScalars) {
      if (name != scalar) continue;
      // A scalar is plain text; child elements inside it count as a fault and are not skipped.
      if (!value.children.empty()) {
        fail(at, "<" + value.name + "> holds elements");
        return false;
      }
      e->kind = kind;
      e->text = value.text;
      return true;
    }
    if (name == "true" || name == "false") {
      e->kind = Kind::Bool;
      e->text = value.name;
      return true;
    }
    // Nested containers are kept as a kind only: no effect reads into them.
    if (name == "dict" || name == "array") {
      e->kind = name == "dict" ? Kind::Dict : Kind::Array;
      return true;
    }
    fail(at, "unknown element <" + value.name + ">");
    return false;
  }

  // The first fault is the one reported, the XML reader's included. Where:
  // the element's place in the root dictionary, counted from 1.
  void fail(size_t at, std::string what) {
    if (doc_.error.empty()) {
      doc_.error = what.append(" as element ")
                       .append(std::to_string(at + 1))
                       .append(" of the root dictionary");
    }
  }

  Document& doc_;
};

}  // namespace

Document read(std::string_view xml) {
  Document doc;
  XmlTree tree = readXml(xml);
  doc.error = std::move(tree.error);
  const XmlElement* root = tree.root ? &*tree.root : nullptr;
  // Only the first child of <plist> is considered, and an empty <plist> counts as having no root.
  if (root && root->name == "plist") root = root->children.empty() ? nullptr : &root->children[0];
  if (!root || root->name != "dict") {
    if (doc.error.empty()) doc.error = "no root dictionary";
    return doc;
  }
  doc.hasRoot = true;
  Walker(doc).dict(*root);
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
  // Reached only by a value outside the enumeration.
  return "?";
}

}  // namespace ff::plist
