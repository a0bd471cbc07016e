// XML property lists, the format particle editors save: the engine's XML
// reader (engine/xml/xml_tree.h) reads the XML, this layer the plist on top
// of it, the same on every platform.
//
// Only what particle descriptions need: the root <dict> of <key>/value pairs,
// where a value is <string>, <real>, <integer>, <true/>, <false/>, <date>,
// <data>, or a nested <array>/<dict> (read and kept as a kind only):
//
//   plist::Document doc = plist::read(xml);
//   for (const plist::Entry& e : doc.entries) ...
//
// Bad input never throws: reading stops at the first fault, keeps the entries
// read so far and says what went wrong in `error`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ff::plist {

enum class Kind { String, Real, Integer, Bool, Date, Data, Array, Dict };

struct Entry {
  std::string key;
  Kind kind = Kind::String;
  std::string text;  // text of a scalar, entities decoded; "true"/"false" for Bool
};

struct Document {
  bool hasRoot = false;  // a root <dict> was found
  std::vector<Entry> entries;
  std::string error;  // empty when the whole document read cleanly
};

Document read(std::string_view xml);

const char* kindName(Kind k);

}  // namespace ff::plist
