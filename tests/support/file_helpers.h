#pragma once

#include <QByteArray>

#include <QFile>
#include <QString>
#include <QtTest>
#include <algorithm>

// The whole content of a file, or "<unreadable>" when it cannot be opened, so that a
// comparison shows what went wrong.
inline QByteArray Contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Writes a file directly (not through the program's own writer), failing the test if it cannot.
inline void WriteDirect(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Paragraphs of "x", each of the longest length `longest` the window takes, that fill exactly
// `bytes` of a JSON string (a line feed takes two bytes there, as "\n").
inline QString LongestParagraphsFilling(qsizetype bytes, qsizetype longest)
{
    QString text;
    while (bytes > 0) {
        if (bytes == longest + 1) {
            // One byte too few for another line break after a whole paragraph: end this one early.
            text += QString(longest - 1, u'x') + u'\n';
            break;
        }
        const qsizetype paragraph = std::min(bytes, longest);
        text += QString(paragraph, u'x');
        bytes -= paragraph;
        if (bytes > 0) {
            text += u'\n';
            bytes -= 2;
        }
    }
    return text;
}
