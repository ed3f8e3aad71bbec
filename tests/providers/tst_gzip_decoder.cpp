// The gzip decoder of the network channel: whole bodies in any pieces, bodies that break off,
// damaged bodies, and the limit on what it produces.
#include "providers/gzip_decoder.h"
#include "support/gzip_bytes.h"

#include <QtTest>

using Result = GzipDecoder::Result;
Q_DECLARE_METATYPE(GzipDecoder::Result)

namespace {
// bytes in pieces of the given size (the last may be shorter).
QList<QByteArray> InPieces(const QByteArray &bytes, qsizetype pieceSize)
{
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        pieces.append(bytes.mid(at, pieceSize));
    return pieces;
}

// The pieces fed one after the other; out never grows past maxSize on the way.
Result DecodeAll(GzipDecoder &decoder, const QList<QByteArray> &pieces, QByteArray &out, qint64 maxSize)
{
    Result result = Result::Decoding;
    for (const QByteArray &piece : pieces) {
        result = decoder.Decode(piece, out, maxSize);
        if (out.size() > maxSize)
            qFatal("the decoder went past its limit: %lld bytes", qint64(out.size()));
    }
    return result;
}

QByteArray WithByteAt(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}
} // namespace

class tst_GzipDecoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeBodies_data();
    void wholeBodies();
    void bodiesThatBreakOff();
    void damagedBodies_data();
    void damagedBodies();
    void limit_data();
    void limit();
};

void tst_GzipDecoder::wholeBodies_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QByteArray>("decoded");

    const QByteArray json = R"({"id":"chatcmpl-1","choices":[{"message":{"content":"la la la"}}]})";
    const QByteArray answer = AnswerLikeText(300 * 1024);
    QTest::newRow("one piece") << QList<QByteArray>{GzipBytes(json)} << json;
    QTest::newRow("byte by byte") << InPieces(GzipBytes(json), 1) << json;
    QTest::newRow("300 KB in pieces of 1000") << InPieces(GzipBytes(answer), 1000) << answer;
    QTest::newRow("empty") << QList<QByteArray>{GzipBytes({})} << QByteArray();
    // The format allows members one after the other; the body is all of them.
    QTest::newRow("two members") << QList<QByteArray>{GzipBytes(json) + GzipBytes(answer)} << json + answer;
    QTest::newRow("two members byte by byte")
        << InPieces(GzipBytes("first ") + GzipBytes("second"), 1) << QByteArray("first second");
    QTest::newRow("an empty piece at the end") << QList<QByteArray>{GzipBytes(json), {}} << json;
}

void tst_GzipDecoder::wholeBodies()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QByteArray, decoded);

    GzipDecoder decoder;
    QByteArray out;
    QCOMPARE(DecodeAll(decoder, pieces, out, 1024 * 1024), Result::Ended);
    QVERIFY(decoder.Ended());
    QCOMPARE(out, decoded);
}

void tst_GzipDecoder::bodiesThatBreakOff()
{
    // Every cut short of the end, in the header, the blocks or the trailer: never an end, never
    // damage, and what came out is the start of the text.
    const QByteArray text = AnswerLikeText(4000);
    const QByteArray whole = GzipBytes(text);
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        GzipDecoder decoder;
        QByteArray out;
        const Result result = DecodeAll(decoder, InPieces(whole.left(cut), 7), out, 1024 * 1024);
        QVERIFY2(result == Result::Decoding, qPrintable(QString::number(cut)));
        QVERIFY2(!decoder.Ended(), qPrintable(QString::number(cut)));
        QVERIFY2(text.startsWith(out), qPrintable(QString::number(cut)));
    }
    // A second member that breaks off leaves the body unended too.
    GzipDecoder decoder;
    QByteArray out;
    const QByteArray second = GzipBytes(text);
    QCOMPARE(DecodeAll(decoder, {GzipBytes("first") + second.left(second.size() - 3)}, out, 1024 * 1024),
             Result::Decoding);
    QVERIFY(!decoder.Ended());
}

void tst_GzipDecoder::damagedBodies_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray json = R"({"error":{"message":"slow down"}})";
    const QByteArray whole = GzipBytes(json);
    const qsizetype size = whole.size();
    QTest::newRow("not gzip") << json;
    QTest::newRow("the zlib wrapping") << qCompress(json).mid(4);
    QTest::newRow("unknown method") << WithByteAt(whole, 2, '\x07');
    // Final block of the reserved type 3.
    QTest::newRow("reserved block type") << QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x07", 11);
    QTest::newRow("wrong CRC") << WithByteAt(whole, size - 8, char(whole.at(size - 8) ^ 0x01));
    QTest::newRow("wrong length") << WithByteAt(whole, size - 4, char(whole.at(size - 4) + 1));
    QTest::newRow("bytes after the end") << whole + "garbage";
    QTest::newRow("zeros after the end") << whole + QByteArray(16, '\0');
}

void tst_GzipDecoder::damagedBodies()
{
    QFETCH(QByteArray, bytes);

    for (const qsizetype pieceSize : {bytes.size(), qsizetype(1)}) {
        GzipDecoder decoder;
        QByteArray out;
        QCOMPARE(DecodeAll(decoder, InPieces(bytes, pieceSize), out, 1024 * 1024), Result::Damaged);
        QVERIFY(!decoder.Ended());
        // Nothing more is taken after damage, not even a whole body.
        QCOMPARE(decoder.Decode(GzipBytes("{}"), out, 1024 * 1024), Result::Damaged);
        QVERIFY(!decoder.Ended());
    }
}

void tst_GzipDecoder::limit_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<Result>("result");
    QTest::addColumn<QByteArray>("decoded"); // what out holds at the end

    const QByteArray text = AnswerLikeText(200 * 1024);
    const QByteArray whole = GzipBytes(text);
    const qint64 size = text.size();
    QTest::newRow("at the limit") << QList<QByteArray>{whole} << size << Result::Ended << text;
    // The room runs out before the trailer has come; the trailer still ends the body.
    QTest::newRow("at the limit, the trailer apart")
        << QList<QByteArray>{whole.left(whole.size() - 8), whole.right(8)} << size << Result::Ended << text;
    QTest::newRow("at the limit, byte by byte") << InPieces(whole, 1) << size << Result::Ended << text;
    QTest::newRow("one byte past") << QList<QByteArray>{whole} << size - 1 << Result::TooLarge
                                   << text.left(size - 1);
    QTest::newRow("one byte past, byte by byte")
        << InPieces(whole, 1) << size - 1 << Result::TooLarge << text.left(size - 1);
    QTest::newRow("past in the second member") << QList<QByteArray>{GzipBytes(text), GzipBytes("more")}
                                               << size + 3 << Result::TooLarge << text + "mor";
    // A small body that inflates to 64 MiB stops at the limit; the rest is never inflated.
    const qint64 limit = 1024 * 1024;
    QTest::newRow("64 MiB of zeros, a 1 MiB limit")
        << InPieces(GzipBytes(QByteArray(64 * limit, '\0')), 64 * 1024) << limit << Result::TooLarge
        << QByteArray(limit, '\0');
}

void tst_GzipDecoder::limit()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(qint64, maxSize);
    QFETCH(Result, result);
    QFETCH(QByteArray, decoded);

    GzipDecoder decoder;
    QByteArray out;
    QCOMPARE(DecodeAll(decoder, pieces, out, maxSize), result);
    QCOMPARE(decoder.Ended(), result == Result::Ended);
    QCOMPARE(out.size(), decoded.size());
    QVERIFY(out == decoded);
}

QTEST_GUILESS_MAIN(tst_GzipDecoder)
#include "tst_gzip_decoder.moc"
