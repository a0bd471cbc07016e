// Builders for particle files in tests: plist text from key/value pairs and
// an embedded texture (PNG, gzip, base64) as particle editors write it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"

namespace ff::test {

// One <key> and its value element, e.g. real("speed", 80) or str("textureFileName", "a.png").
using PlistEntry = std::pair<std::string, std::string>;
PlistEntry real(const std::string& key, double v);
PlistEntry integer(const std::string& key, long long v);
PlistEntry str(const std::string& key, const std::string& v);

// A complete document with the entries in order.
std::string plistXml(const std::vector<PlistEntry>& entries);

// How the PNG is compressed: gzip as most editors write it, gzip with every
// optional header field, or zlib.
enum class Packing { Gzip, GzipWithHeaderFields, Zlib };

// base64(compressed(PNG of `straight`, then `padding` zero bytes after its end)).
std::string embeddedTexture(const Image& straight, Packing packing = Packing::Gzip,
                            size_t padding = 0);

// A solid straight-alpha image.
Image solidImage(int w, int h, Color4B c);

}  // namespace ff::test
