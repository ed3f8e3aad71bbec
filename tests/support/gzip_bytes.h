#pragma once

#include <QByteArray>

// The bytes of "Content-Encoding: gzip": data compressed into one gzip member (with the CRC-32
// and the length of data in its trailer), by zlib's own encoder.
QByteArray GzipBytes(const QByteArray &data);

// size bytes of text that compresses as answers do, with enough variety that a gzip stream of it
// has real blocks.
QByteArray AnswerLikeText(qsizetype size);
