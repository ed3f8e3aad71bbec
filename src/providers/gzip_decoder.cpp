#include "providers/gzip_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

namespace {
// What one inflate call may write: the body grows by at most this much at a time.
constexpr qint64 kOutputStep = 64 * 1024;
// zlib counts in unsigned int; larger input goes in slices.
constexpr qsizetype kInputSlice = qsizetype(1) << 30;
} // namespace

struct GzipDecoder::Stream
{
    z_stream z{};
    bool ready = false; // the inflater was set up
    bool ended = false; // the input so far ends where a member ends
    std::optional<Result> failure;
};

GzipDecoder::GzipDecoder() : mStream(std::make_unique<Stream>())
{
    // 15 + 16: the largest window, and the gzip wrapping (header, CRC-32 and length checked).
    mStream->ready = inflateInit2(&mStream->z, 15 + 16) == Z_OK;
}

GzipDecoder::~GzipDecoder()
{
    if (mStream->ready)
        inflateEnd(&mStream->z);
}

bool GzipDecoder::Ended() const
{
    return mStream->ended && !mStream->failure;
}

GzipDecoder::Result GzipDecoder::Decode(QByteArrayView input, QByteArray &out, qint64 maxSize)
{
    Stream &s = *mStream;
    if (!s.ready)
        s.failure = Result::Damaged;
    if (s.failure)
        return *s.failure;
    z_stream &z = s.z;
    while (!input.isEmpty()) {
        const QByteArrayView slice = input.first(std::min(input.size(), kInputSlice));
        input = input.sliced(slice.size());
        // zlib reads through a non-const pointer but never writes there.
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(slice.data()));
        z.avail_in = uInt(slice.size());
        for (;;) {
            if (s.ended) {
                if (z.avail_in == 0)
                    break;
                // Another member follows the one that ended (or other bytes, which it then refuses).
                inflateReset(&z);
                s.ended = false;
            }
            const qint64 room = std::max<qint64>(0, maxSize - out.size());
            const qsizetype before = out.size();
            const qsizetype step = qsizetype(std::min(room, kOutputStep));
            out.resize(before + step);
            z.next_out = reinterpret_cast<Bytef *>(out.data() + before);
            z.avail_out = uInt(step);
            const int status = inflate(&z, Z_NO_FLUSH);
            out.resize(before + step - qsizetype(z.avail_out));
            if (status == Z_STREAM_END) {
                s.ended = true;
                continue;
            }
            if (status != Z_OK && status != Z_BUF_ERROR) {
                s.failure = Result::Damaged;
                return *s.failure;
            }
            if (z.avail_out > 0) {
                // Room was left, so the inflater wants input: it has taken all of it.
                if (z.avail_in == 0)
                    break;
                s.failure = Result::Damaged; // neither input nor room was missing, yet it stopped
                return *s.failure;
            }
            if (out.size() >= maxSize) {
                // Input left over when the room ran out: there is more to the body than allowed.
                if (z.avail_in > 0) {
                    s.failure = Result::TooLarge;
                    return *s.failure;
                }
                break;
            }
            // More room: go on, also to let out what the inflater holds back once the input is taken.
        }
    }
    // Whatever the inflater still holds back for want of room shows with the next input, or the
    // stream never ends.
    return s.ended ? Result::Ended : Result::Decoding;
}
