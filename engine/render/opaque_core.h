// Opaque core: the largest upright rectangle of a picture whose pixels are
// all opaque, found on a grid of 8 x 8 pixel blocks when it loads. A sprite
// draws that part without blending, and the renderer leaves out what it
// hides (occlusion.h): a panel with rounded corners hides the screen under
// its middle as a fully opaque background does.
//
//   const Rect core = opaqueCore(straightRgba);   // picture pixels from the top-left
//   if (!core.isEmpty()) ...                     // opaque, with a pixel to spare
#pragma once

#include "engine/render/renderer.h"

namespace ff {

// Empty when the picture has no opaque part worth drawing apart (under 64 x
// 64 pixels). The rectangle keeps one pixel away from every pixel that is
// not opaque, so filtering between texels never mixes one in.
Rect opaqueCore(const Image& straight);

}  // namespace ff
