#include "core/line_breaks.h"

#include <QChar>
#include <QTextBoundaryFinder>

namespace {

// What ends a block when text goes into a QTextDocument.
bool EndsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

bool LongerThanRead(QStringView paragraph)
{
    if (paragraph.size() <= kLongestParagraphRead)
        return false;
    // Stops within twice the bound: a code point takes two units at most.
    qsizetype codePoints = 0;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        if (!(paragraph.at(i).isLowSurrogate() && i > 0 && paragraph.at(i - 1).isHighSurrogate()))
            ++codePoints;
        if (codePoints > kLongestParagraphRead)
            return true;
    }
    return false;
}

bool ParagraphHoldsRunLongerThan(QStringView paragraph, qsizetype limit)
{
    if (paragraph.size() <= limit)
        return false;
    if (LongerThanRead(paragraph))
        return true;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
    qsizetype start = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        // White space that ends a run hangs past the line's end: it never makes it wrap.
        qsizetype end = next;
        while (end > start && paragraph.at(end - 1).isSpace())
            --end;
        if (end - start > limit)
            return true;
        start = next;
    }
    return false;
}

} // namespace

bool HoldsRunLongerThan(QStringView text, qsizetype limit)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !EndsParagraph(text.at(i)))
            continue;
        if (ParagraphHoldsRunLongerThan(text.sliced(start, i - start), limit))
            return true;
        start = i + 1;
    }
    return false;
}
