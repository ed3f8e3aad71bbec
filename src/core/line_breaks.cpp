#include "core/line_breaks.h"

#include "core/unicode_properties.h"

#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Characters the finder reads past the end of a part, for the rules (and the dictionary) that
// look ahead, and before its start when nothing further back matters.
constexpr qsizetype kAhead = 64;
constexpr qsizetype kBehind = 64;
// Characters between a character that starts afresh and the part that relies on it: the rules
// that look back a few characters (numbers, a hyphen after Hebrew) settle within them.
constexpr qsizetype kSettle = 16;
// The most that what comes before a part may take of a window, once shortened.
constexpr qsizetype kMostBefore = kLineBreakWindow / 2;
// Code points kept at each end of a shortened run of one character.
constexpr qsizetype kKept = 4;

// Marks join the character before them, and so do most control and format characters.
bool Attaches(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return IsCombiningMark(c) || category == QChar::Other_Control || category == QChar::Other_Format;
}

// Whether, after `c`, the line breaking rules no longer look at anything before it. They look
// back past blanks (no break after an opening bracket and any number of blanks), past marks (a
// letter with a thousand marks is still a letter) and along flags (paired from the first).
bool StartsAfresh(char32_t c, char32_t before)
{
    if (c == u' ')
        return false;
    // After a blank anything stands alone, a mark as a letter.
    if (before == u' ')
        return true;
    if (Attaches(c))
        return false;
    if (IsRegionalIndicator(c))
        return !IsRegionalIndicator(before) && !Attaches(before);
    return true;
}

// The finder splits the text into runs of one script, and breaks Thai runs at words with a
// dictionary: common characters (blanks, punctuation, digits, emoji) and marks take the script of
// what comes before them, so a script holds across any number of them. Follows the script in
// effect through one more character; `setter` keeps the character that set it.
void FollowScript(char32_t c, QChar::Script *script, char32_t *setter)
{
    const QChar::Script own = QChar::script(c);
    if (own == *script || own <= QChar::Script_Common)
        return;
    if (*script > QChar::Script_Common && IsCombiningMark(c))
        return;
    *script = own;
    *setter = c;
}

// Characters that play the same part in a run of one character: any flag letter, else the same
// code point.
char32_t KindOf(char32_t c)
{
    return IsRegionalIndicator(c) ? 0x1F1E6 : c;
}

struct Run
{
    char32_t kind = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype codePoints = 0;

    // Code points left once shortened: a few at each end, and an even number of flag letters out,
    // so that the pairs after it stay as they were.
    qsizetype Kept() const
    {
        if (codePoints <= 2 * kKept)
            return codePoints;
        return 2 * kKept + (kind == 0x1F1E6 ? (codePoints - 2 * kKept) % 2 : 0);
    }
    qsizetype UnitsPerCodePoint() const { return codePoints == 0 ? 1 : (end - start) / codePoints; }
};

class Scan
{
public:
    Scan(QStringView text, qsizetype limit) : mText(text), mLimit(limit) {}

    bool FindsLongRun()
    {
        const qsizetype size = mText.size();
        for (qsizetype part = 0; part < size;) {
            const qsizetype end = ReadPart(part);
            if (mSolidEnd - mRunStart > mLimit)
                return true;
            part = end;
        }
        return mSolidEnd - mRunStart > mLimit;
    }

private:
    qsizetype AlignDown(qsizetype position) const
    {
        if (position > 0 && position < mText.size() && mText.at(position).isLowSurrogate() &&
            mText.at(position - 1).isHighSurrogate())
            return position - 1;
        return position;
    }

    // Walks the text, ahead of the windows, up to `position`: where the last character that
    // starts afresh is, and the runs of one character after it.
    void WalkTo(qsizetype position)
    {
        while (mWalked < position) {
            const qsizetype at = mWalked;
            const char32_t c = CodePointAt(mText, at);
            mWalked += c > 0xFFFF ? 2 : 1;
            const char32_t before = mLastCodePoint;
            mLastCodePoint = c;
            if (at == 0 || StartsAfresh(c, before)) {
                mFreshStart = at;
                mFreshEnd = mWalked;
                mScriptSetterBeforeFresh = mScriptSetter;
                mStretch.clear();
                mShortened = 0;
                FollowScript(c, &mScript, &mScriptSetter);
                continue;
            }
            FollowScript(c, &mScript, &mScriptSetter);
            if (mShortened > kMostBefore)
                continue; // too long to stand in for: the window goes without it
            if (mStretch.empty() || mStretch.back().kind != KindOf(c) || mStretch.back().end != at)
                mStretch.push_back({KindOf(c), at, at, 0});
            Run &run = mStretch.back();
            mShortened -= run.Kept() * run.UnitsPerCodePoint();
            run.end = mWalked;
            ++run.codePoints;
            mShortened += run.Kept() * run.UnitsPerCodePoint();
        }
    }

    // The character that set the script in effect before `position` (none at first).
    char32_t ScriptSetterAt(qsizetype position)
    {
        while (mScriptWalked < position) {
            const char32_t c = CodePointAt(mText, mScriptWalked);
            mScriptWalked += c > 0xFFFF ? 2 : 1;
            FollowScript(c, &mScriptAtWalked, &mScriptSetterAtWalked);
        }
        return mScriptSetterAtWalked;
    }

    // Where the first character of a script is (the text's size if none), found once.
    qsizetype FirstScriptSetterAt()
    {
        if (mFirstScriptSetterAt < 0) {
            QChar::Script script = QChar::Script_Common;
            mFirstScriptSetterAt = mText.size();
            for (qsizetype at = 0; at < mText.size(); ++at) {
                const char32_t c = CodePointAt(mText, at);
                FollowScript(c, &script, &mFirstScriptSetter);
                if (mFirstScriptSetter != 0) {
                    mFirstScriptSetterAt = at;
                    break;
                }
                if (c > 0xFFFF)
                    ++at;
            }
        }
        return mFirstScriptSetterAt;
    }

    // The runs since the last character that starts afresh, each shortened.
    QString Shortened() const
    {
        QString text;
        for (const Run &run : mStretch) {
            const qsizetype kept = run.Kept();
            if (kept == run.codePoints) {
                text += mText.sliced(run.start, run.end - run.start);
                continue;
            }
            const qsizetype units = run.UnitsPerCodePoint();
            text += mText.sliced(run.start, kKept * units);
            text += mText.sliced(run.end - (kept - kKept) * units, (kept - kKept) * units);
        }
        return text;
    }

    // Takes the opportunities of the part that starts at `part` from one window and measures the
    // runs through it; returns where the part ends.
    qsizetype ReadPart(qsizetype part)
    {
        const qsizetype size = mText.size();
        const qsizetype settled = AlignDown(std::max<qsizetype>(0, part - kSettle));
        WalkTo(settled);
        // What the finder reads before the text of the window: nothing when the window starts close
        // enough after a character that starts afresh, else that character and what followed it,
        // shortened.
        QString before;
        qsizetype from = AlignDown(std::max<qsizetype>(0, part - kBehind));
        char32_t scriptSetter = 0;
        if (part > 0 && mFreshStart < from && mShortened <= kMostBefore) {
            before = mText.sliced(mFreshStart, mFreshEnd - mFreshStart).toString() + Shortened();
            scriptSetter = mScriptSetterBeforeFresh;
            from = settled;
        } else {
            scriptSetter = ScriptSetterAt(from);
        }
        // The window starts in the script that the text is in there. Before the first character
        // of a script, the text takes that character's script, however far it comes.
        if (scriptSetter != 0)
            before.prepend(QString::fromUcs4(&scriptSetter, 1));
        const qsizetype end = AlignDown(std::min(size, from + kLineBreakWindow - before.size() - kAhead));
        const qsizetype windowEnd = AlignDown(std::min(size, end + kAhead));
        QString window = before + mText.sliced(from, windowEnd - from).toString();
        if (scriptSetter == 0 && FirstScriptSetterAt() >= windowEnd) {
            const char32_t first = mFirstScriptSetter;
            window += QString::fromUcs4(&first, 1);
        }
        const qsizetype shift = from - before.size(); // text position of a window position

        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, window);
        const auto nextBreak = [&] {
            const qsizetype found = breaks.toNextBoundary();
            return found < 0 ? size : found + shift;
        };
        breaks.setPosition(part - shift);
        qsizetype next = breaks.isAtBoundary() ? part : nextBreak();
        for (qsizetype i = part; i < end; ++i) {
            if (i == next) {
                if (mSolidEnd - mRunStart > mLimit)
                    return end;
                mRunStart = i;
                mSolidEnd = i;
                next = nextBreak();
            }
            // White space that ends a run hangs past the line's end: it never makes it wrap.
            if (!mText.at(i).isSpace())
                mSolidEnd = i + 1;
        }
        return end;
    }

    QStringView mText;
    qsizetype mLimit = 0;
    // The run being measured: where it starts, and where its last character that is not white
    // space ends.
    qsizetype mRunStart = 0;
    qsizetype mSolidEnd = 0;
    // The walk ahead of the windows.
    qsizetype mWalked = 0;
    char32_t mLastCodePoint = 0;
    qsizetype mFreshStart = 0;
    qsizetype mFreshEnd = 0;
    std::vector<Run> mStretch;
    qsizetype mShortened = 0;
    QChar::Script mScript = QChar::Script_Common;
    char32_t mScriptSetter = 0;
    char32_t mScriptSetterBeforeFresh = 0;
    // The walk that follows the script up to where plain windows start.
    qsizetype mScriptWalked = 0;
    QChar::Script mScriptAtWalked = QChar::Script_Common;
    char32_t mScriptSetterAtWalked = 0;
    qsizetype mFirstScriptSetterAt = -1;
    char32_t mFirstScriptSetter = 0;
};

} // namespace

bool HoldsRunLongerThan(QStringView text, qsizetype limit)
{
    return Scan(text, limit).FindsLongRun();
}
