#pragma once

#include <QStringMatcher>
#include <QStringView>

// Small in-place scanning helpers shared by the answer-processing code. Nothing here copies the
// text it looks at, so every caller stays linear in the length of an answer.
namespace TextScan {

// Calls visit(line) for every line of text, splitting at "\r\n", "\r" and "\n" alike (an answer may
// arrive with any of them). visit returns false to stop early. A text ending in a line break has an
// empty last line, as splitting on the line feed would give.
template <typename Visit>
void ForEachLine(QStringView text, Visit &&visit)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        if (!visit(text.sliced(start, i - start)))
            return;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    visit(text.sliced(start));
}

// A fixed text searched for without regard to letter case. The skip table is built once, so a
// search that restarts after every candidate costs no more than one pass over the text.
class Needle
{
public:
    explicit Needle(QStringView text) : mText(text), mMatcher(text, Qt::CaseInsensitive) {}

    QStringView text() const { return mText; }
    qsizetype size() const { return mText.size(); }

    // Next match at or after from, or -1. A start past the end or a needle longer than what is
    // left finds nothing (the matcher itself does not check the start).
    qsizetype FindIn(QStringView haystack, qsizetype from = 0) const
    {
        if (from < 0)
            from = 0;
        if (from > haystack.size() || mText.size() > haystack.size() - from)
            return -1;
        return mMatcher.indexIn(haystack, from);
    }

    bool IsIn(QStringView haystack) const { return FindIn(haystack) >= 0; }

private:
    QStringView mText;
    QStringMatcher mMatcher;
};

// Position of the first character at or after from that is not white space (the same white space
// that trimming removes).
inline qsizetype SkipSpace(QStringView text, qsizetype from)
{
    const qsizetype n = text.size();
    while (from < n && text[from].isSpace())
        ++from;
    return from;
}

} // namespace TextScan
