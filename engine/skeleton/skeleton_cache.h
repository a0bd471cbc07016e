// A map from a text key to a loaded skeleton, kept for the life of the
// process so that skeleton files are read once.
//
//   SkeletonCache MapSkeleRendererCache;   // the game's global
//   if (!MapSkeleRendererCache.find("MapLevel")) {
//     MapSkeleRendererCache.insert("MapLevel", SkeletonRenderer::createWithFile(json, atlas, 1));
//   }
//
// The cache holds one reference on every renderer it contains: taken on
// insertion, given up when the entry is replaced, erased or cleared. An entry
// may hold no renderer (a load that failed); find() then gives null.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace ff {

class SkeletonCache {
 public:
  // The renderer under the key; null when there is no entry or it is empty.
  SkeletonRenderer* find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
  }
  bool contains(const std::string& key) const { return entries_.count(key) != 0; }
  // Adds or replaces the entry.
  void insert(const std::string& key, RefPtr<SkeletonRenderer> renderer) {
    entries_[key] = std::move(renderer);
  }
  void erase(const std::string& key) { entries_.erase(key); }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, RefPtr<SkeletonRenderer>> entries_;
};

}  // namespace ff
