#pragma once

#include <QList>
#include <QStringMatcher>
#include <QStringView>

// Small in-place scanning helpers shared by the answer-processing code. Nothing here copies the
// text it looks at, so every caller stays linear in the length of an answer.
namespace TextScan {

// Calls visit(line) for every line of text, splitting at "\r\n", "\r" and "\n" alike (an answer may
// arrive with any of them). visit returns false to stop early. A text ending in a line break has an
// empty last line, as splitting on the line feed would give.
template <typename Visit> void ForEachLine(QStringView text, Visit &&visit)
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

// A fixed text searched for without regard to letter case, with the same case folding as Qt's
// Qt::CaseInsensitive comparisons. For a plain ASCII needle the search jumps between occurrences of
// one anchor character (a character without case where the needle has one, found with Qt's
// vectorised character search) and compares the needle only there; any other needle goes through
// QStringMatcher. The needle's characters must outlive the Needle.
class Needle
{
public:
    explicit Needle(QStringView text);

    QStringView text() const { return mText; }
    qsizetype size() const { return mText.size(); }

    // Position of the next match at or after from, or -1. A start past the end, or a needle longer
    // than what is left, finds nothing.
    qsizetype FindIn(QStringView haystack, qsizetype from = 0) const;
    bool IsIn(QStringView haystack) const { return FindIn(haystack) >= 0; }

private:
    enum class Anchor { Caseless, Letter, None };

    bool MatchesAt(QStringView haystack, qsizetype start) const;

    QStringView mText;
    QString mFolded;
    Anchor mAnchor = Anchor::None;
    qsizetype mAnchorIndex = 0;
    char16_t mAnchorChar = 0;
    QStringMatcher mFallback;
};

// Which of names (at most 32, none holding "[" or ":") occur in text as a key opening "[" name ":",
// letter case ignored: bit i stands for names[i]. One pass over the colons of the text, stopping
// as soon as every name is found (or, with stopAtFirst, any name).
quint32 FindKeyOpenings(QStringView text, const QList<QStringView> &names, bool stopAtFirst = false);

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
