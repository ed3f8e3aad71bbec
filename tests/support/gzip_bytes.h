#pragma once

#include <QByteArray>

// The bytes of "Content-Encoding: gzip": data compressed into one gzip member (with the CRC-32
// and the length of data in its trailer), by zlib's own encoder.
QByteArray GzipBytes(const QByteArray &data);
