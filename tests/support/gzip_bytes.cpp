/*
 * Compresses bytes into one gzip member with zlib in a single deflate call, and makes varied text
 * that is the same on every run to feed it.
 */
#include "support/gzip_bytes.h"

#include <zlib.h>

QByteArray GzipBytes(const QByteArray &data)
{
    z_stream z{};
    // 15 + 16: the largest window, written in the gzip wrapping.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("zlib could not start an encoder");
    // deflateBound is an upper limit on the output for this input, so one Z_FINISH call can end
    // the stream inside this buffer.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        qFatal("zlib could not encode in one go");
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray AnswerLikeText(qsizetype size)
{
    QByteArray text;
    // A fixed seed gives the same text on every run.
    quint32 seed = 777;
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        text += "line " + QByteArray::number(seed % 9973) + " of the answer, \xe2\x99\xaa; ";
    }
    text.truncate(size);
    return text;
}
