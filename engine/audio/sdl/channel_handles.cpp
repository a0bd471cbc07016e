/*
 * Packs a channel number and its generation into one integer and unpacks it again, comparing
 * generations to detect reuse.
 */
#include "engine/audio/sdl/channel_handles.h"

namespace ff {

namespace {
// Generations wrap within the bits left above the channel number.
constexpr uint32_t kGenerationLimit = UINT32_MAX / ChannelHandles::kMaxChannels;
}  // namespace

SoundId ChannelHandles::issue(int channel) {
  auto index = static_cast<size_t>(channel);
  if (index >= generations_.size()) generations_.resize(index + 1, 0);
  uint32_t& gen = generations_[index];
  // Wraps to 1, since generation 0 marks a null handle. Channel 5 first yields 1 * 1024 + 5 =
  // 1029, then 2053, after which 1029 no longer resolves.
  gen = gen + 1 >= kGenerationLimit ? 1 : gen + 1;
  return gen * kMaxChannels + static_cast<uint32_t>(channel);
}

std::optional<int> ChannelHandles::channelOf(SoundId id) const {
  uint32_t gen = id / kMaxChannels;
  uint32_t channel = id % kMaxChannels;
  if (gen == 0 || channel >= generations_.size() || generations_[channel] != gen) {
    return std::nullopt;
  }
  return static_cast<int>(channel);
}

}  // namespace ff
