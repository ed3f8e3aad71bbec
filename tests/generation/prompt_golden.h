/*
 * Helpers for byte-exact golden-file tests of prompt text. ReadPromptGolden loads a file from the
 * directory named by ZOZADO_PROMPT_DATA_DIR. COMPARE_PROMPT_GOLDEN encodes the built text as UTF-8
 * and compares it byte for byte with that file. On a mismatch it fails with the message from
 * DescribeFirstDifference. PromptLines is a separate splitter for tests that inspect a prompt line
 * by line.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

// Golden texts of the prompts live in tests/generation/data, written by hand from the fixed wording.

inline QByteArray ReadPromptGolden(const QString &name)
{
    QFile file(QStringLiteral(ZOZADO_PROMPT_DATA_DIR "/") + name);
    // An unreadable file gives an empty array, which COMPARE_PROMPT_GOLDEN reports as "missing or
    // empty" rather than as a difference.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot read golden file %s", qPrintable(file.fileName()));
        return {};
    }
    return file.readAll();
}

// Describes the first place where two texts differ: byte offset, line, column and both lines.
inline QString DescribeFirstDifference(const QByteArray &expected, const QByteArray &actual)
{
    // When one text is a prefix of the other, the scan stops at the shorter length, so `at` can
    // equal that text's size.
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at)) {
        ++at;
    }
    // Worked example: expected "ab\ncd" and actual "ab\nce" differ at byte 4. The last newline
    // before it is at 2, so lineStart is 3, the line is 2 and the column is 4 - 3 + 1 = 2.
    const qsizetype lineStart = expected.lastIndexOf('\n', at - 1) + 1;
    const qsizetype lineNumber = expected.left(lineStart).count('\n') + 1;
    // The same lineStart serves both texts, because they hold identical bytes up to `at`. Each
    // line runs to that text's next newline, or to its end when there is none.
    auto lineAt = [lineStart](const QByteArray &text) {
        const qsizetype end = text.indexOf('\n', lineStart);
        return QString::fromUtf8(text.mid(lineStart, end < 0 ? -1 : end - lineStart));
    };
    return QStringLiteral("texts differ at byte %1 (line %2, column %3; expected %4 bytes, got %5)\n"
                          "  expected line: %6\n  actual line:   %7")
        .arg(at)
        .arg(lineNumber)
        .arg(at - lineStart + 1)
        .arg(expected.size())
        .arg(actual.size())
        .arg(lineAt(expected), lineAt(actual));
}

// Byte-for-byte comparison of a built text with a golden file.
#define COMPARE_PROMPT_GOLDEN(actualText, goldenName)                                                        \
    do {                                                                                                     \
        const QByteArray expectedBytes_ = ReadPromptGolden(goldenName);                                      \
        QVERIFY2(!expectedBytes_.isEmpty(), "golden file missing or empty");                                 \
        const QByteArray actualBytes_ = QString(actualText).toUtf8();                                        \
        if (actualBytes_ != expectedBytes_) {                                                                \
            QFAIL(qPrintable(DescribeFirstDifference(expectedBytes_, actualBytes_)));                        \
        }                                                                                                    \
    } while (false)

// Splits on '\n' only. With CRLF text each line keeps its trailing '\r', and a text ending in '\n'
// gives a final empty string.
inline QStringList PromptLines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}
