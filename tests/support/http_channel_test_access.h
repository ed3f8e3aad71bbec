#pragma once

#include "providers/http_channel.h"

// What tests read of a network channel beyond its public face.
//
//   HttpChannelTestAccess inside(channel);
//   QVERIFY(inside.mLargestBodyHeld() <= kMaxReplyBodyBytes + kReplyReadBufferBytes);
class HttpChannelTestAccess
{
public:
    explicit HttpChannelTestAccess(const HttpChannel &channel) : c(channel) {}

    // The most bytes of one reply body held at once, in the channel and in Qt's reply buffer.
    qint64 mLargestBodyHeld() const { return c.mLargestBodyHeld; }

private:
    const HttpChannel &c;
};
