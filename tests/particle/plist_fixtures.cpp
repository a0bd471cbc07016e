/*
 * Builds particle files in memory for tests. The entry helpers turn values into XML elements,
 * which plistXml joins in order into one document. A texture takes a longer path: the image is
 * encoded as PNG, padded if asked, compressed and turned into base64 text that fits in a string
 * entry. Nothing here touches the disk or keeps state between calls.
 */
#include "tests/particle/plist_fixtures.h"

#include <zlib.h>

#include <cstdint>
#include <sstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ff::test {

PlistEntry real(const std::string& key, double v) {
  std::ostringstream s;
  // The stream's default format keeps six significant digits, so 0.25 stays as it is while 1234567
  // becomes 1.23457e+06.
  s << "<real>" << v << "</real>";
  return {key, s.str()};
}

PlistEntry integer(const std::string& key, long long v) {
  return {key, "<integer>" + std::to_string(v) + "</integer>"};
}

// The text is inserted unescaped, so it must not contain < or &.
PlistEntry str(const std::string& key, const std::string& v) {
  return {key, "<string>" + v + "</string>"};
}

std::string plistXml(const std::vector<PlistEntry>& entries) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) xml += "  <key>" + key + "</key>\n  " + value + "\n";
  return xml + "</dict>\n</plist>\n";
}

namespace {

std::vector<uint8_t> compress(const std::vector<uint8_t>& in, Packing packing) {
  z_stream z{};
  // In zlib, adding 16 to the window bits asks for a gzip wrapper instead of a zlib one.
  const int windowBits = packing == Packing::Zlib ? MAX_WBITS : 16 + MAX_WBITS;
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // Every optional gzip header field some editors fill in.
  char name[] = "particle_texture.png", comment[] = "made in a particle editor";
  Bytef extra[] = {'F', 'F', 2, 0, 1, 2};
  gz_header header{};
  header.name = reinterpret_cast<Bytef*>(name);
  header.comment = reinterpret_cast<Bytef*>(comment);
  header.extra = extra;
  header.extra_len = sizeof extra;
  header.hcrc = 1;
  // zlib accepts a header only on a gzip stream and before the first deflate. It keeps the
  // pointers, so the arrays above must outlive that call.
  if (packing == Packing::GzipWithHeaderFields) deflateSetHeader(&z, &header);
  // The bound is taken after the header is set, and the buffer must hold the whole result because
  // deflate is called just once.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(in.size())) + 128);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string base64(const std::vector<uint8_t>& in) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    // Three bytes become four characters. Absent bytes count as zero bits and their characters
    // become '=', so the single byte 255 gives "/w==".
    uint32_t n = uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) n |= uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

}  // namespace

std::string embeddedTexture(const Image& img, Packing packing, size_t padding) {
  int len = 0;
  unsigned char* png =
      stbi_write_png_to_mem(img.pixels.data(), img.width * 4, img.width, img.height, 4, &len);
  std::vector<uint8_t> bytes(png, png + len);
  // The encoder allocated this buffer, so it is released once its bytes are copied.
  STBIW_FREE(png);
  bytes.resize(bytes.size() + padding, 0);
  return base64(compress(bytes, packing));
}

Image solidImage(int w, int h, Color4B c) {
  Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {c.r, c.g, c.b, c.a});
  return img;
}

}  // namespace ff::test
