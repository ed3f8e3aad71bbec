#include "generation/text_scan.h"

#include <algorithm>

namespace TextScan {

namespace {

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

Needle::Needle(QStringView text) : mText(text), mFallback(text, Qt::CaseInsensitive)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii || text.isEmpty())
        return;

    mFolded = text.toString().toLower();
    // Only A-Z, U+017F (long s) and U+212A (Kelvin sign) fold into ASCII, so an ASCII character
    // other than a letter matches itself alone, and a letter other than k and s matches its two
    // cases alone. The last such character of the needle is the anchor; "]" and ":" are rarer in
    // an answer than letters.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (!IsAsciiLetter(text[i].unicode())) {
            mAnchor = Anchor::Caseless;
            mAnchorIndex = i;
            mAnchorChar = text[i].unicode();
            return;
        }
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t lower = mFolded[i].unicode();
        if (lower != u'k' && lower != u's') {
            mAnchor = Anchor::Letter;
            mAnchorIndex = i;
            mAnchorChar = lower;
            return;
        }
    }
}

bool Needle::MatchesAt(QStringView haystack, qsizetype start) const
{
    const char16_t *hay = haystack.utf16() + start;
    const char16_t *folded = QStringView(mFolded).utf16();
    for (qsizetype i = 0; i < mFolded.size(); ++i) {
        const char16_t h = hay[i];
        const char16_t f = folded[i];
        if (h == f)
            continue;
        if (h < 0x80) {
            // Another ASCII character matches only as the capital of a folded letter.
            if (f >= u'a' && f <= u'z' && char16_t(h | 0x20) == f)
                continue;
            return false;
        }
        if (QChar::toCaseFolded(h) != f) // long s and the Kelvin sign
            return false;
    }
    return true;
}

qsizetype Needle::FindIn(QStringView haystack, qsizetype from) const
{
    if (from < 0)
        from = 0;
    const qsizetype m = mText.size();
    if (from > haystack.size() || m > haystack.size() - from)
        return -1;
    if (mAnchor == Anchor::None)
        return mFallback.indexIn(haystack, from);

    // The anchor of a match starting in [from, lastStart] lies in [from + index, lastStart + index].
    const qsizetype lastAnchor = haystack.size() - m + mAnchorIndex;
    const QStringView anchorRange = haystack.first(lastAnchor + 1);
    qsizetype pos = from + mAnchorIndex;
    while (pos <= lastAnchor) {
        if (mAnchor == Anchor::Caseless) {
            // In a run of anchor characters the next one is right here; only a gap is worth the
            // vectorised search.
            if (haystack[pos].unicode() != mAnchorChar) {
                pos = anchorRange.indexOf(QChar(mAnchorChar), pos);
                if (pos < 0)
                    return -1;
            }
        } else {
            const char16_t *data = haystack.utf16();
            // (c | 0x20) equals an ASCII lower-case letter only for that letter and its capital.
            while (pos <= lastAnchor && char16_t(data[pos] | 0x20) != mAnchorChar)
                ++pos;
            if (pos > lastAnchor)
                return -1;
        }
        const qsizetype start = pos - mAnchorIndex;
        if (MatchesAt(haystack, start))
            return start;
        ++pos;
    }
    return -1;
}

quint32 FindKeyOpenings(QStringView text, const QList<QStringView> &names, bool stopAtFirst)
{
    Q_ASSERT(names.size() <= 32);
    const quint32 all = names.size() >= 32 ? ~quint32(0) : (quint32(1) << names.size()) - 1;
    qsizetype longest = 0;
    for (QStringView name : names)
        longest = std::max(longest, name.size());

    quint32 found = 0;
    for (qsizetype colon = text.indexOf(u':'); colon >= 0; colon = text.indexOf(u':', colon + 1)) {
        // A name holds no "[" and no ":", so the opening that ends here starts at the nearest "["
        // with no ":" after it. Looking back stops at the previous colon, which keeps the pass
        // linear.
        const qsizetype lowest = std::max<qsizetype>(0, colon - longest - 1);
        qsizetype open = colon - 1;
        while (open >= lowest && text[open] != u'[' && text[open] != u':')
            --open;
        if (open < lowest || text[open] != u'[')
            continue;
        const QStringView name = text.sliced(open + 1, colon - open - 1);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i].size() == name.size() && name.compare(names[i], Qt::CaseInsensitive) == 0)
                found |= quint32(1) << i;
        }
        if (found == all || (stopAtFirst && found != 0))
            break;
    }
    return found;
}

} // namespace TextScan
