#include "engine/particle/plist.h"

#include <cstdint>
#include <optional>

namespace ff::plist {
namespace {

struct Tag {
  std::string_view name;
  bool closing = false;      // </name>
  bool selfClosing = false;  // <name/>
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the five named entities and numeric references; anything else is
// kept as written.
std::string decodeText(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    if (raw[i] != '&') {
      out += raw[i++];
      continue;
    }
    size_t semi = raw.find(';', i);
    if (semi == std::string_view::npos || semi - i > 10) {
      out += raw[i++];
      continue;
    }
    std::string_view ent = raw.substr(i + 1, semi - i - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    bool done = false;
    for (auto [name, ch] : kNamed) {
      if (ent == name) {
        out += ch;
        done = true;
      }
    }
    if (!done && ent.size() >= 2 && ent[0] == '#') {
      bool hex = ent[1] == 'x' || ent[1] == 'X';
      uint32_t cp = 0;
      bool ok = ent.size() > (hex ? 2u : 1u);
      for (size_t k = hex ? 2 : 1; ok && k < ent.size(); ++k) {
        char c = ent[k];
        uint32_t digit;
        if (c >= '0' && c <= '9') {
          digit = static_cast<uint32_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
          digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
          digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
          ok = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + digit;
        if (cp > 0x10FFFF) ok = false;
      }
      if (ok) {
        appendUtf8(out, cp);
        done = true;
      }
    }
    if (done) {
      i = semi + 1;
    } else {
      out += raw[i++];
    }
  }
  return out;
}

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  Document run() {
    Document doc;
    std::optional<Tag> t = nextTag();
    if (t && t->name == "plist" && !t->closing && !t->selfClosing) t = nextTag();
    if (!t || t->closing || t->name != "dict") {
      fail("no root dictionary");
      doc.error = error_;
      return doc;
    }
    doc.hasRoot = true;
    if (!t->selfClosing) readDict(&doc.entries, 1);
    doc.error = error_;
    return doc;
  }

 private:
  void fail(std::string what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
  }
  bool failed() const { return !error_.empty(); }

  bool startsWith(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }

  // Skips text up to `end` (included); false when the input ends first.
  bool skipPast(std::string_view end) {
    size_t at = s_.find(end, pos_);
    if (at == std::string_view::npos) {
      pos_ = s_.size();
      return false;
    }
    pos_ = at + end.size();
    return true;
  }

  // The next element tag, skipping text, comments, declarations and the
  // document type. Empty at the end of input or on a fault.
  std::optional<Tag> nextTag() {
    while (!failed()) {
      size_t lt = s_.find('<', pos_);
      if (lt == std::string_view::npos) {
        pos_ = s_.size();
        fail("unexpected end");
        return std::nullopt;
      }
      pos_ = lt;
      if (startsWith("<!--")) {
        if (!skipPast("-->")) fail("unclosed comment");
      } else if (startsWith("<?")) {
        if (!skipPast("?>")) fail("unclosed declaration");
      } else if (startsWith("<!")) {
        skipDoctype();
      } else {
        return readTag();
      }
    }
    return std::nullopt;
  }

  void skipDoctype() {
    int brackets = 0;
    for (; pos_ < s_.size(); ++pos_) {
      char c = s_[pos_];
      if (c == '[') ++brackets;
      if (c == ']') --brackets;
      if (c == '>' && brackets <= 0) {
        ++pos_;
        return;
      }
    }
    fail("unclosed document type");
  }

  std::optional<Tag> readTag() {
    ++pos_;  // '<'
    Tag t;
    if (pos_ < s_.size() && s_[pos_] == '/') {
      t.closing = true;
      ++pos_;
    }
    size_t start = pos_;
    while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '>' && s_[pos_] != '/') ++pos_;
    t.name = s_.substr(start, pos_ - start);
    // Attributes are skipped; quoted values may hold '>' or '/'.
    while (pos_ < s_.size() && s_[pos_] != '>') {
      char c = s_[pos_];
      if (c == '"' || c == '\'') {
        size_t close = s_.find(c, pos_ + 1);
        if (close == std::string_view::npos) break;
        pos_ = close + 1;
        continue;
      }
      if (c == '/')
        t.selfClosing = true;
      else if (!isSpace(c))
        t.selfClosing = false;
      ++pos_;
    }
    if (pos_ >= s_.size()) {
      fail("unclosed tag");
      return std::nullopt;
    }
    ++pos_;  // '>'
    if (t.name.empty()) {
      fail("tag without a name");
      return std::nullopt;
    }
    return t;
  }

  // Text content of a scalar element up to its closing tag.
  std::optional<std::string> readText(const Tag& open) {
    if (open.selfClosing) return std::string();
    size_t lt = s_.find('<', pos_);
    if (lt == std::string_view::npos) {
      pos_ = s_.size();
      fail("unexpected end");
      return std::nullopt;
    }
    std::string text = decodeText(s_.substr(pos_, lt - pos_));
    pos_ = lt;
    std::optional<Tag> close = readTag();
    if (!close) return std::nullopt;
    if (!close->closing || close->name != open.name) {
      fail("<" + std::string(open.name) + "> not closed");
      return std::nullopt;
    }
    return text;
  }

  void readDict(std::vector<Entry>* out, int depth) {
    while (!failed()) {
      std::optional<Tag> t = nextTag();
      if (!t) return;
      if (t->closing && t->name == "dict") return;
      if (t->closing || t->name != "key") {
        fail("expected <key>");
        return;
      }
      std::optional<std::string> key = readText(*t);
      if (!key) return;
      std::optional<Tag> v = nextTag();
      if (!v) return;
      Entry e;
      e.key = std::move(*key);
      if (!readValue(*v, depth, &e)) return;
      if (out) out->push_back(std::move(e));
    }
  }

  void readArray(int depth) {
    while (!failed()) {
      std::optional<Tag> t = nextTag();
      if (!t) return;
      if (t->closing && t->name == "array") return;
      Entry ignored;
      if (!readValue(*t, depth, &ignored)) return;
    }
  }

  bool readValue(const Tag& t, int depth, Entry* e) {
    if (t.closing) {
      fail("unexpected </" + std::string(t.name) + ">");
      return false;
    }
    static constexpr std::pair<std::string_view, Kind> kScalars[] = {{"string", Kind::String},
                                                                     {"real", Kind::Real},
                                                                     {"integer", Kind::Integer},
                                                                     {"date", Kind::Date},
                                                                     {"data", Kind::Data}};
    for (auto [name, kind] : kScalars) {
      if (t.name == name) {
        std::optional<std::string> text = readText(t);
        if (!text) return false;
        e->kind = kind;
        e->text = std::move(*text);
        return true;
      }
    }
    if (t.name == "true" || t.name == "false") {
      if (!t.selfClosing && !readText(t)) return false;
      e->kind = Kind::Bool;
      e->text = std::string(t.name);
      return true;
    }
    if (t.name == "dict" || t.name == "array") {
      if (depth + 1 > kMaxDepth) {
        fail("nesting too deep");
        return false;
      }
      e->kind = t.name == "dict" ? Kind::Dict : Kind::Array;
      if (t.selfClosing) return true;
      if (e->kind == Kind::Dict) {
        readDict(nullptr, depth + 1);
      } else {
        readArray(depth + 1);
      }
      return !failed();
    }
    fail("unknown element <" + std::string(t.name) + ">");
    return false;
  }

  std::string_view s_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

Document read(std::string_view xml) {
  return Reader(xml).run();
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
