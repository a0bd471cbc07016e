// Sound handles for a mixer with numbered channels.
//
// A channel is reused as soon as its effect ends, so a bare channel number
// would let an old handle stop whatever plays there now. Each handle carries
// the channel's generation at the time it was issued:
//
//   SoundId id = handles.issue(channel);      // a new effect on `channel`
//   if (auto ch = handles.channelOf(id)) ...  // still that effect's channel
//
// The table belongs to one backend and grows with the channel count.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace ff {

class ChannelHandles {
 public:
  // Channels are numbered below this; the rest of a handle is the generation.
  static constexpr uint32_t kMaxChannels = 1024;

  // A fresh handle for a new effect on `channel`; older handles of the
  // channel stop resolving.
  SoundId issue(int channel);
  // The channel of the effect `id` was issued for, unless a newer effect has
  // taken the channel since (or the handle is null or unknown).
  std::optional<int> channelOf(SoundId id) const;

 private:
  std::vector<uint32_t> generations_;
};

}  // namespace ff
