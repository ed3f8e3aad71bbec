/*
 * Checks the JSON writers declared in providers/json_text.h: JsonDoubleText for numbers,
 * CompactJsonText for whole values and JsonStringText for strings. Each case compares the exact
 * bytes written. Where the output is JSON, it is also parsed back with QJsonDocument to show that
 * the value survives. Qt Test pairs each data-driven slot with the `_data` function of the same
 * name.
 */
#include "providers/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <limits>

class tst_JsonText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void doubles_data();
    void doubles();
    void valuesReadBackUnchanged();
    void stringsEscaped();
    void textsUtf8CannotCarryAreEscaped_data();
    void textsUtf8CannotCarryAreEscaped();
};

void tst_JsonText::doubles_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    // Whole numbers keep a ".0", so the text still reads as a double rather than an integer.
    QTest::newRow("one") << 1.0 << QByteArray("1.0");
    QTest::newRow("zero") << 0.0 << QByteArray("0.0");
    QTest::newRow("hundred") << 100.0 << QByteArray("100.0");
    QTest::newRow("fraction") << 0.7 << QByteArray("0.7");
    QTest::newRow("negative") << -0.5 << QByteArray("-0.5");
    // 0.1 + 0.2 is not exactly 0.3 in binary. These 17 significant digits are the fewest that
    // parse back to the same double, so the read-back in doubles() compares equal.
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
    // Very small and very large magnitudes switch to exponent form. The mantissa keeps ".0", and
    // the exponent is signed and at least two digits long.
    QTest::newRow("small exponent") << 1e-7 << QByteArray("1.0e-07");
    QTest::newRow("small with digits") << 2.5e-8 << QByteArray("2.5e-08");
    QTest::newRow("large exponent") << 1e21 << QByteArray("1.0e+21");
    // NaN and infinity have no JSON form, so both are written as null.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QByteArray("null");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QByteArray("null");
}

void tst_JsonText::doubles()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(JsonDoubleText(value), text);
    // Non-finite values skip the read-back, because null cannot parse back as NaN or infinity.
    if (std::isfinite(value)) {
        // The number is wrapped in an array because QJsonDocument only parses an object or an
        // array at the top level.
        const QJsonDocument parsed = QJsonDocument::fromJson("[" + text + "]");
        QCOMPARE(parsed.array().first().toDouble(), value);
    }
}

void tst_JsonText::valuesReadBackUnchanged()
{
    // The keys are out of order, and there are nested and empty containers. 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so the expected text keeps its last digit only if the
    // integer never passes through a double.
    const QByteArray source =
        R"({"b":[1,2.5,-3,true,false,null,"x"],"a":{"nested":{"deep":[{}]},"n":9007199254740993},"e":[]})";
    const QJsonObject object = QJsonDocument::fromJson(source).object();
    const QByteArray written = CompactJsonText(object);
    // Keys come out sorted ("a", "b", "e") with no whitespace.
    QCOMPARE(
        written,
        QByteArray(
            R"({"a":{"n":9007199254740993,"nested":{"deep":[{}]}},"b":[1,2.5,-3,true,false,null,"x"],"e":[]})"));
    QCOMPARE(QJsonDocument::fromJson(written).object(), object);
    // JSON has no undefined value, so an undefined QJsonValue is written as null.
    QCOMPARE(CompactJsonText(QJsonValue(QJsonValue::Undefined)), QByteArray("null"));
}

void tst_JsonText::stringsEscaped()
{
    const QString text = QStringLiteral("quote\" back\\ nl\n tab\t bell\x07 del\x7f é \u2028");
    const QByteArray written = JsonStringText(text);
    QCOMPARE(written,
             QByteArray("\"quote\\\" back\\\\ nl\\n tab\\t bell\\u0007 del\x7f \xc3\xa9 \xe2\x80\xa8\""));
    QCOMPARE(QJsonDocument::fromJson("[" + written + "]").array().first().toString(), text);
}

void tst_JsonText::textsUtf8CannotCarryAreEscaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    // A lone surrogate cannot be encoded in UTF-8, so it must be escaped. The literal is split
    // because "b" is a hex digit and would otherwise extend the \x escape.
    QTest::newRow("lone high surrogate") << QStringLiteral("a\xD800"
                                                           "b")
                                         << QByteArray(R"("a\ud800b")");
    QTest::newRow("lone low surrogate") << QStringLiteral("\xDC00") << QByteArray(R"("\udc00")");
    QTest::newRow("high surrogate at the end") << QStringLiteral("x\xDBFF") << QByteArray(R"("x\udbff")");
    // A low surrogate followed by a high one is not a pair, so both are escaped.
    QTest::newRow("pair the wrong way round")
        << QStringLiteral("\xDC00\xD800") << QByteArray(R"("\udc00\ud800")");
    // Only the unpaired leading high surrogate is escaped. The valid pair after it is written as
    // the four UTF-8 bytes of U+1F600.
    QTest::newRow("lone high before a pair")
        << QStringLiteral("\xD800\xD83D\xDE00") << QByteArray("\"\\ud800\xF0\x9F\x98\x80\"");
    QTest::newRow("valid pair stays") << QStringLiteral("\U0001F600") << QByteArray("\"\xF0\x9F\x98\x80\"");
    QTest::newRow("last code point") << QStringLiteral("\U0010FFFF") << QByteArray("\"\xF4\x8F\xBF\xBF\"");
    // U+FEFF is escaped wherever it stands, both first in the string and inside it.
    QTest::newRow("U+FEFF alone") << QStringLiteral("\uFEFF") << QByteArray(R"("\ufeff")");
    QTest::newRow("U+FEFF first and inside")
        << QStringLiteral("\uFEFFa\uFEFF") << QByteArray(R"("\ufeffa\ufeff")");
    // U+FFFE and U+FFFF are encodable, so they pass through as raw UTF-8.
    QTest::newRow("non-characters stay")
        << QStringLiteral("\uFFFE\uFFFF") << QByteArray("\"\xEF\xBF\xBE\xEF\xBF\xBF\"");
}

void tst_JsonText::textsUtf8CannotCarryAreEscaped()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QCOMPARE(JsonStringText(text), written);
    // The parse error is checked first, so a rejected escape fails as a parse error rather than as
    // a string mismatch.
    QJsonParseError error;
    const QJsonDocument read = QJsonDocument::fromJson("[" + written + "]", &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(read.array().first().toString(), text);
}

QTEST_GUILESS_MAIN(tst_JsonText)
#include "tst_json_text.moc"
