#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// Decodes a gzip body (one member or several one after the other, as the format allows) piece
// by piece as it arrives, and never produces more than the caller allows: a small body that
// inflates to gigabytes is refused after the allowed bytes, not after inflating it all. zlib
// checks each member's CRC and length.
//
//   GzipDecoder decoder;
//   if (decoder.Decode(piece, body, kMaxReplyBodyBytes) == GzipDecoder::Result::TooLarge) ...
//   ... when the input ends: decoder.Ended() says whether the last member was whole.
class GzipDecoder
{
public:
    enum class Result {
        Decoding, // all input taken; a member is still open (or none has started)
        Ended,    // all input taken, and it ended where a member ends
        TooLarge, // the decoded bytes would pass the limit; out holds exactly the limit
        Damaged   // not gzip, a corrupt stream, a wrong check value, or other bytes after a member
    };

    GzipDecoder();
    ~GzipDecoder();
    GzipDecoder(const GzipDecoder &) = delete;
    GzipDecoder &operator=(const GzipDecoder &) = delete;

    // Decodes input and appends what it yields to out, which never grows past maxSize bytes.
    // After TooLarge or Damaged the decoder takes nothing more.
    Result Decode(QByteArrayView input, QByteArray &out, qint64 maxSize);

    // True when the input so far ends exactly where a member ends.
    bool Ended() const;

private:
    struct Stream;
    std::unique_ptr<Stream> mStream;
};
