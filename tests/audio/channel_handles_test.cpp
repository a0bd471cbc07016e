/*
 * Checks that a sound handle leads back to its mixer channel only until that channel is issued
 * again. After that the old handle gives no channel, so a late stop cannot hit the newer sound.
 */
#include "engine/audio/sdl/channel_handles.h"

#include <gtest/gtest.h>

namespace ff {
namespace {

TEST(ChannelHandles, StaleHandleNeverReachesTheNewerSoundOnItsChannel) {
  ChannelHandles handles;
  SoundId first = handles.issue(3);
  EXPECT_EQ(handles.channelOf(first), 3);

  // The first effect ended and the mixer reused channel 3 for another one.
  SoundId second = handles.issue(3);
  EXPECT_NE(first, second);
  EXPECT_EQ(handles.channelOf(first), std::nullopt);
  EXPECT_EQ(handles.channelOf(second), 3);
}

TEST(ChannelHandles, HandlesOfDifferentChannelsStayApartAndNullIsNothing) {
  ChannelHandles handles;
  SoundId a = handles.issue(0);
  SoundId b = handles.issue(1023);
  SoundId c = handles.issue(1);
  // Channel 0 is a real channel: if its handle equalled the null one, a playing effect would look
  // like a failed one.
  EXPECT_NE(a, kNullSound);
  EXPECT_EQ(handles.channelOf(a), 0);
  EXPECT_EQ(handles.channelOf(b), 1023);
  EXPECT_EQ(handles.channelOf(c), 1);
  EXPECT_EQ(handles.channelOf(kNullSound), std::nullopt);
  EXPECT_EQ(handles.channelOf(ChannelHandles::kMaxChannels + 500), std::nullopt);  // never played
}

}  // namespace
}  // namespace ff
