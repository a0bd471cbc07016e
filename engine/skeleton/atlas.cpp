/*
 * Reads a text atlas into pages and regions and attaches each page's picture. load() reads the
 * file and hands the text to parse(), which lets a Parser fill the new atlas's vectors line by
 * line; the first error stops it and the partly filled atlas is dropped. Textures are fetched from
 * the cache only after that, so malformed text loads no picture. An unreadable or malformed file
 * gives null and a report from load(), whereas a page without a texture does not stop the atlas
 * from being returned.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace ff {
namespace {

// Far above the game's atlases (2 KB).
constexpr size_t kMaxAtlasBytes = 1u << 20;

// Carriage returns go too, so files with Windows line ends parse alike.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Splits "a, b, c" into trimmed parts.
std::vector<std::string_view> splitValues(std::string_view s) {
  // Gets at least one part, even from empty text, which is why the field readers may look at v[0]
  // unchecked.
  std::vector<std::string_view> out;
  while (true) {
    size_t comma = s.find(',');
    out.push_back(trim(s.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return out;
}

// The whole text must be one number that fits an int: "12px", "+5" and empty text fail.
bool toInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Reads exactly `n` integers into `out`.
bool toInts(const std::vector<std::string_view>& values, size_t n, int* out) {
  if (values.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!toInt(values[i], out[i])) return false;
  }
  return true;
}

// Names not listed here, mipmapped or unknown, count as Linear.
TextureFilter toFilter(std::string_view name) {
  return name == "Nearest" || name == "MipMapNearestNearest" ? TextureFilter::Nearest
                                                             : TextureFilter::Linear;
}

// A line without a colon is a name, one with a colon a field. region_ holds the region being read;
// while it is set, fields go to it, otherwise to the last page. So in the lines "a.png", "size:
// 64, 64", "head", "size: 10, 20" the first size is the page's and the second the region's.
class Parser {
 public:
  explicit Parser(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions)
      : pages_(pages), regions_(regions) {}

  bool run(std::string_view text, std::string& error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors' byte-order mark
    bool inPage = false;  // a blank line ends a page; the next name starts one
    int lineNo = 0;
    while (!text.empty()) {
      size_t nl = text.find('\n');
      std::string_view line = trim(text.substr(0, nl));
      text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
      ++lineNo;
      if (line.empty()) {
        if (!finishRegion(error, lineNo)) return false;
        inPage = false;
        continue;
      }
      size_t colon = line.find(':');
      if (colon == std::string_view::npos) {
        if (!finishRegion(error, lineNo)) return false;
        if (!inPage) {
          pages_.push_back(AtlasPage{});
          pages_.back().name = std::string(line);
          inPage = true;
        } else {
          region_ = AtlasRegion{};
          region_->name = std::string(line);
          // An index, not a pointer, since pages_ may move its elements when it grows.
          region_->page = static_cast<int>(pages_.size()) - 1;
        }
        continue;
      }
      if (pages_.empty()) return fail(error, lineNo, "field before any page");
      std::string_view key = trim(line.substr(0, colon));
      std::vector<std::string_view> values = splitValues(line.substr(colon + 1));
      bool ok = region_ ? regionField(key, values) : pageField(key, values);
      if (!ok) return fail(error, lineNo, "bad value for '" + std::string(key) + "'");
    }
    // The last region may have no later name or blank line to close it.
    if (!finishRegion(error, lineNo)) return false;
    if (pages_.empty()) return fail(error, lineNo, "no pages");
    if (regions_.empty()) return fail(error, lineNo, "no regions after its pages (cut short?)");
    return true;
  }

 private:
  static bool fail(std::string& error, int lineNo, const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  }

  bool pageField(std::string_view key, const std::vector<std::string_view>& v) {
    AtlasPage& page = pages_.back();
    if (key == "size") {
      int wh[2];
      // Zero passes, and switches off finishRegion's bounds check in that direction.
      if (!toInts(v, 2, wh) || wh[0] < 0 || wh[1] < 0) return false;
      page.width = wh[0];
      page.height = wh[1];
    } else if (key == "format") {
      page.format = std::string(v[0]);
    } else if (key == "filter") {
      if (v.size() != 2) return false;
      page.minFilter = toFilter(v[0]);
      page.magFilter = toFilter(v[1]);
    } else if (key == "repeat") {
      if (v[0] != "none" && v[0] != "x" && v[0] != "y" && v[0] != "xy") return false;
      // "none" has neither an x nor a y in it, so it turns both off.
      page.repeatX = v[0].find('x') != std::string_view::npos;
      page.repeatY = v[0].find('y') != std::string_view::npos;
    }
    // Other page fields ("pma", "scale") need nothing here: page pictures
    // are premultiplied when they are loaded.
    return true;
  }

  bool regionField(std::string_view key, const std::vector<std::string_view>& v) {
    AtlasRegion& r = *region_;
    int n[4];
    if (key == "rotate") {
      if (v.size() != 1) return false;
      if (v[0] == "true" || v[0] == "false") {
        r.quarterTurns = v[0] == "true" ? 1 : 0;
      } else {
        if (!toInt(v[0], n[0]) || n[0] % 90 != 0) return false;
        // Adding 4 brings negative remainders into 0 to 3: -90 gives -1, then 3; 450 gives 5, then
        // 1.
        r.quarterTurns = ((n[0] / 90) % 4 + 4) % 4;
      }
    } else if (key == "xy") {
      if (!toInts(v, 2, n)) return false;
      r.x = n[0];
      r.y = n[1];
    } else if (key == "size") {
      if (!toInts(v, 2, n)) return false;
      r.width = n[0];
      r.height = n[1];
    } else if (key == "bounds") {
      if (!toInts(v, 4, n)) return false;
      r.x = n[0];
      r.y = n[1];
      r.width = n[2];
      r.height = n[3];
    } else if (key == "orig") {
      if (!toInts(v, 2, n)) return false;
      r.originalWidth = n[0];
      r.originalHeight = n[1];
      // A flag, not a test for zero, because "orig" may come before "size" and may itself be 0.
      hasOriginal_ = true;
    } else if (key == "offset") {
      if (!toInts(v, 2, n)) return false;
      r.offsetX = static_cast<float>(n[0]);
      r.offsetY = static_cast<float>(n[1]);
    } else if (key == "offsets") {
      if (!toInts(v, 4, n)) return false;
      r.offsetX = static_cast<float>(n[0]);
      r.offsetY = static_cast<float>(n[1]);
      r.originalWidth = n[2];
      r.originalHeight = n[3];
      hasOriginal_ = true;
    } else if (key == "index") {
      if (!toInts(v, 1, n)) return false;
      r.index = n[0];
    }
    // Nine-patch "split"/"pad" and custom fields are not drawn by skeletons.
    return true;
  }

  // Checks the region being read and adds it.
  bool finishRegion(std::string& error, int lineNo) {
    // Called at each name, each blank line and the end, so having no open region is normal. Errors
    // below carry the number of the line that closed the region, not of the field at fault.
    if (!region_) return true;
    AtlasRegion r = *region_;
    region_.reset();
    if (!hasOriginal_) {
      r.originalWidth = r.width;
      r.originalHeight = r.height;
    }
    hasOriginal_ = false;
    if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.originalWidth < 0 ||
        r.originalHeight < 0) {
      return fail(error, lineNo, "negative size or position in region '" + r.name + "'");
    }
    const AtlasPage& page = pages_[r.page];
    // 64-bit sums: huge numbers must not wrap around into the page.
    bool outside = (page.width > 0 && int64_t{r.x} + r.packedWidth() > page.width) ||
                   (page.height > 0 && int64_t{r.y} + r.packedHeight() > page.height);
    // On a page 64 wide, a region at x 60 with a packed width of 10 ends at 70 and is refused; one
    // ending at 64 fits.
    if (outside) return fail(error, lineNo, "region '" + r.name + "' lies outside its page");
    regions_.push_back(std::move(r));
    return true;
  }

  std::vector<AtlasPage>& pages_;
  std::vector<AtlasRegion>& regions_;
  std::optional<AtlasRegion> region_;
  bool hasOriginal_ = false;
};

}  // namespace

RefPtr<Atlas> Atlas::parse(std::string_view text, std::string* error) {
  RefPtr<Atlas> atlas(new Atlas());
  std::string why;
  // `error` may be null, and is written only on failure.
  if (!Parser(atlas->pages_, atlas->regions_).run(text, why)) {
    if (error) *error = why;
    return nullptr;
  }
  return atlas;
}

RefPtr<Atlas> Atlas::load(const std::string& file) {
  std::string why;
  std::optional<std::string> text = files().readText(file, kMaxAtlasBytes, &why);
  if (!text) {
    reportMissing(file, why);
    return nullptr;
  }
  RefPtr<Atlas> atlas = parse(*text, &why);
  if (!atlas) {
    reportMissing(file, "malformed (" + why + ")");
    return nullptr;
  }
  size_t slash = file.find_last_of('/');
  // Keeps the slash, so page names resolve beside the atlas file: "a/b.atlas" gives "a/", a bare
  // file name gives an empty folder.
  std::string dir = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  for (AtlasPage& page : atlas->pages_) {
    if (page.minFilter == TextureFilter::Linear && page.magFilter == TextureFilter::Linear) {
      // The frame may be only a part of its texture, so area records where the page lies. Margins
      // are kept because region positions count from the page's uncut corner.
      const SpriteFrame f = TextureCache::shared().frame(dir + page.name, Margins::Kept);
      page.texture = f.texture;
      page.area = f.rect;
      continue;
    }
    // A filter is set on the texture as a whole, so a page that is not Linear both ways asks for a
    // texture instead of a frame.
    page.texture = TextureCache::shared().texture(dir + page.name);
    if (!page.texture) continue;
    page.texture->setFilter(page.magFilter);
    page.area = Rect{0, 0, static_cast<float>(page.texture->width()),
                     static_cast<float>(page.texture->height())};
  }
  return atlas;
}

// Searches in file order, so of regions sharing a name the first wins. The pointer leads into
// regions_ and must not outlive the atlas.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  for (const AtlasRegion& r : regions_) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace ff
