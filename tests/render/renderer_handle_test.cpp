// A texture knows by the handle it was made with whether its id is still
// good on the renderer it is drawn with: a lost context or another renderer
// makes it upload again, and a renderer that has gone is never called.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/null_renderer.h"
#include "engine/render/texture.h"

namespace ff {
namespace {

RefPtr<Texture> picture() {
  return Texture::fromPremultiplied(Image{2, 2, std::vector<uint8_t>(16, 255)});
}

TEST(RendererHandle, ResolvesWhileTheIdsAreGoodAndNeverAfter) {
  auto first = std::make_unique<NullRenderer>();
  const RendererHandle made = first->handle();
  EXPECT_EQ(made.resolve(), first.get());

  first->voidIds();
  EXPECT_EQ(made.resolve(), nullptr);
  const RendererHandle renewed = first->handle();
  EXPECT_EQ(renewed.resolve(), first.get());

  first.reset();
  EXPECT_EQ(renewed.resolve(), nullptr);
  // The slot goes to the next renderer; the old handles stay stale.
  NullRenderer second;
  EXPECT_EQ(second.handle().resolve(), &second);
  EXPECT_EQ(renewed.resolve(), nullptr);
  EXPECT_EQ(RendererHandle{}.resolve(), nullptr);
}

TEST(RendererHandle, TextureUploadsAgainOnANewContextOrRenderer) {
  NullRenderer r;
  RefPtr<Texture> t = picture();
  const TextureId id = t->bind(r);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(t->bind(r), id);
  EXPECT_EQ(Texture::live(id, r), t.get());

  r.voidIds();
  EXPECT_EQ(Texture::live(id, r), nullptr);
  const TextureId again = t->bind(r);
  EXPECT_NE(again, id);

  NullRenderer other;
  EXPECT_EQ(Texture::live(again, other), nullptr);
  EXPECT_NE(t->bind(other), 0u);
  EXPECT_EQ(Texture::live(t->bind(other), other), t.get());
}

TEST(RendererHandle, TextureOutlivingItsRendererLetsGoWithoutIt) {
  RefPtr<Texture> t = picture();
  {
    auto gone = std::make_unique<NullRenderer>();
    t->bind(*gone);
  }
  // Nothing to tell and nothing to delete it in: a call into the gone
  // renderer is a use after free (the sanitizer build sees it).
  t->setFilter(TextureFilter::Nearest);
  t = nullptr;
}

}  // namespace
}  // namespace ff
