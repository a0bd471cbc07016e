// The XML reader under the particle files, as the desktop and the phone
// build it: what a property list needs of it, and documents that try to
// make it do more.
#include "engine/xml/xml_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/particle/plist.h"

namespace ff {
namespace {

TEST(XmlTree, AnElementsOwnTextJoinsItsTextAndCdataWithEntitiesDecoded) {
  XmlTree tree = readXml(
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\"><dict><key>a&amp;b</key><!-- the editor's note -->"
      "<string>x&#x41;<![CDATA[<y>]]> z</string><true/></dict></plist>");
  EXPECT_EQ(tree.error, "");
  ASSERT_TRUE(tree.root);
  EXPECT_EQ(tree.root->name, "plist");
  ASSERT_EQ(tree.root->children.size(), 1u);
  const XmlElement& dict = tree.root->children[0];
  // The comment sits between the key and the string, so counting it would make four children.
  ASSERT_EQ(dict.children.size(), 3u) << "the comment is no element";
  EXPECT_EQ(dict.children[0].text, "a&b");
  // Four pieces join in document order: "x", then &#x41; as "A" (hex 41), then the CDATA content
  // with its angle brackets kept literally, then " z" with its leading space.
  EXPECT_EQ(dict.children[1].text, "xA<y> z");
  EXPECT_EQ(dict.children[2].name, "true");
  EXPECT_TRUE(dict.children[2].children.empty());
}

// The input stops inside the second key, after one complete key and value.
TEST(XmlTree, ACutDocumentKeepsWhatCameBeforeTheCut) {
  XmlTree tree = readXml("<plist><dict><key>maxParticles</key><real>42</real><key>spe");
  EXPECT_NE(tree.error, "");
  EXPECT_EQ(tree.error.find('\n'), std::string::npos);
  ASSERT_TRUE(tree.root);
  const XmlElement& dict = tree.root->children.at(0);
  // At least two, because the test leaves open whether the half-read key is kept as a third child.
  ASSERT_GE(dict.children.size(), 2u);
  EXPECT_EQ(dict.children[1].text, "42");
}

TEST(XmlTree, EntitiesADocumentDeclaresAreNeverExpanded) {
  // A billion "a"s from a few hundred bytes, were the entities expanded.
  std::string bomb = "<!DOCTYPE r [<!ENTITY e0 \"aaaaaaaaaa\">";
  // Each level refers ten times to the level below, so full expansion would grow tenfold per step.
  for (int level = 1; level < 10; ++level) {
    bomb += "<!ENTITY e" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) bomb += "&e" + std::to_string(level - 1) + ";";
    bomb += "\">";
  }
  bomb += "]><r>&e9;</r>";
  XmlTree tree = readXml(bomb);
  ASSERT_TRUE(tree.root);
  // The bound accepts both a dropped reference and one left as literal text, but not an expanded
  // one.
  EXPECT_LT(tree.root->text.size(), 100u);
}

TEST(XmlTree, ElementsNestedTooDeepAreLeftOutAndSaid) {
  const int levels = 100000;
  std::string deep;
  for (int i = 0; i < levels; ++i) deep += "<a>";
  for (int i = 0; i < levels; ++i) deep += "</a>";
  XmlTree tree = readXml(deep);
  EXPECT_NE(tree.error.find("nested deeper"), std::string::npos) << tree.error;
  int depth = 0;
  // Follows first children in a loop, since each element holds at most one here. A missing root
  // gives depth 0 and fails the check below.
  for (const XmlElement* e = tree.root ? &*tree.root : nullptr; e;
       e = e->children.empty() ? nullptr : &e->children[0]) {
    ++depth;
  }
  // The root counts as level 1, so exactly kMaxXmlDepth elements remain on the chain.
  EXPECT_EQ(depth, kMaxXmlDepth);
}

TEST(XmlTree, NothingThatIsNotXmlMakesATree) {
  for (std::string_view text : {std::string_view(""), std::string_view("\x89PNG\r\n garbage"),
                                std::string_view("just words")}) {
    XmlTree tree = readXml(text);
    EXPECT_FALSE(tree.root) << text;
    EXPECT_NE(tree.error, "") << text;
  }
}

// A file that can't be opened gives an empty string. For the JSON fixture that makes the parse
// throw, so a missing file can't pass as a match.
std::string textOf(const std::string& name) {
  std::ifstream in(std::string(FF_XML_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The browser build reads the same file to the same entries (tests/web/plist.test.mjs).
TEST(PlistOnTheTree, EveryValueTypeReadsAsTheBrowserBuildReadsIt) {
  const plist::Document doc = plist::read(textOf("every_value_type.plist"));
  // Starts as an array so that a document without entries compares equal to [] and not to null.
  nlohmann::json entries = nlohmann::json::array();
  for (const plist::Entry& e : doc.entries) {
    entries.push_back({{"key", e.key}, {"kind", plist::kindName(e.kind)}, {"text", e.text}});
  }
  // The fixture must hold "error", "hasRoot" and "entries", because operator[] on a const object
  // can't add a missing key.
  const nlohmann::json expected = nlohmann::json::parse(textOf("every_value_type.json"));
  EXPECT_EQ(doc.error, expected["error"]);
  EXPECT_EQ(doc.hasRoot, expected["hasRoot"]);
  EXPECT_EQ(entries, expected["entries"]) << entries.dump(1);
}

}  // namespace
}  // namespace ff
