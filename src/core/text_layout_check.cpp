#include "core/text_layout_check.h"

#include "core/unicode_properties.h"

#include <QChar>

namespace {

// No emoji sequence that a colour font draws as one picture joins more than four emoji (a family
// of four, a kiss of two people with a heart and a kiss mark); a longer chain is drawn in pieces.
constexpr int kMostEmojiInOnePicture = 4;
// A region's flag: a black flag, up to six tag letters for the region, and the cancel tag.
constexpr int kMostTagsInAFlag = 7;

bool IsKeycapBase(char32_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}

// Counts the pictures the colour font draws, one code point at a time, as each character
// cluster goes by.
class EmojiCounter
{
public:
    // The pictures that `c` adds; `startsCluster` when a cluster boundary comes before it.
    int Feed(char32_t c, bool startsCluster)
    {
        if (startsCluster)
            *this = EmojiCounter();
        if (IsRegionalIndicator(c)) {
            // The first of a pair, or one alone, is a picture; the second completes the flag.
            ++mRegionalIndicators;
            Picture(false);
            return mRegionalIndicators % 2;
        }
        if (IsEmojiModifier(c)) {
            if (mPicture && mModifiable) {
                mModifiable = false;
                return 0;
            }
            if (mCandidate && mCandidateModifiable)
                return Picture(false);
            // A swatch of its own.
            mJoining = false;
            return Picture(false);
        }
        if (IsTagCharacter(c)) {
            if (mPicture && mTags < kMostTagsInAFlag) {
                ++mTags;
                return 0;
            }
            return 1;
        }
        if (c == 0xFE0F) {
            // Emoji presentation asked for: a text symbol becomes a picture.
            return mCandidate ? Picture(mCandidateModifiable) : 0;
        }
        if (c == 0x20E3) {
            // A keycap: one picture with its digit, whether a variation selector came between.
            if (mKeycapBase) {
                mKeycapBase = false;
                return mPicture ? 0 : Picture(false);
            }
            mJoining = false;
            return Picture(false);
        }
        if (c == 0x200D) {
            // A text symbol in an emoji sequence is drawn with it.
            const int added = mCandidate ? Picture(mCandidateModifiable) : 0;
            mJoining = mPicture;
            return added;
        }
        if (IsEmojiPresentation(c))
            return Picture(IsEmojiModifierBase(c));
        if (IsExtendedPictographic(c) || IsKeycapBase(c)) {
            // A text symbol, unless an emoji sequence joins it or a variation selector follows.
            if (mJoining && !IsKeycapBase(c))
                return Picture(IsEmojiModifierBase(c));
            mCandidate = true;
            mCandidateModifiable = IsEmojiModifierBase(c);
            mKeycapBase = IsKeycapBase(c);
            mPicture = false;
            mJoining = false;
            return 0;
        }
        if (!IsCombiningMark(c) && !IsInvisible(c)) {
            mCandidate = false;
            mKeycapBase = false;
            mPicture = false;
            mJoining = false;
        }
        return 0;
    }

private:
    // A picture starts, or joins the one before it through a ZWJ.
    int Picture(bool modifiable)
    {
        const bool joins = mJoining && mComponents > 0 && mComponents < kMostEmojiInOnePicture;
        mComponents = joins ? mComponents + 1 : 1;
        mPicture = true;
        mModifiable = modifiable;
        mCandidate = false;
        mCandidateModifiable = false;
        mJoining = false;
        mTags = 0;
        return joins ? 0 : 1;
    }

    bool mPicture = false;             // the cluster's last emoji is a picture
    bool mModifiable = false;          // ... that a skin-tone modifier would join
    bool mCandidate = false;           // a text symbol that a variation selector would make a picture
    bool mCandidateModifiable = false; // ... that a skin-tone modifier would make a picture
    bool mKeycapBase = false;          // a digit, # or * that U+20E3 would make a keycap
    bool mJoining = false;             // a ZWJ follows the picture
    int mComponents = 0;               // emoji joined into the current picture
    int mTags = 0;                     // tag characters after the picture
    int mRegionalIndicators = 0;
};

// Reads the code points of a text in order, surrogate pairs joined.
class CodePoints
{
public:
    explicit CodePoints(QStringView text) : mText(text) {}

    bool AtEnd() const { return mNext >= mText.size(); }
    qsizetype Position() const { return mAt; }

    char32_t Next()
    {
        mAt = mNext;
        char32_t c = mText.at(mNext++).unicode();
        if (QChar::isHighSurrogate(c) && mNext < mText.size() && mText.at(mNext).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), mText.at(mNext++).unicode());
        return c;
    }

private:
    QStringView mText;
    qsizetype mAt = 0;
    qsizetype mNext = 0;
};

bool EndsParagraph(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

} // namespace

TextLayoutCheck CheckTextLayout(QStringView text, TextLayoutLines lines)
{
    GraphemeClusters clusters;
    EmojiCounter emojiCounter;
    qsizetype inParagraph = 0;
    qsizetype marksInARow = 0;
    qsizetype inCluster = 0;
    qsizetype lettersInSyllable = 0;
    bool joinerSinceLetter = false;
    qsizetype emoji = 0;
    qsizetype rare = 0;
    for (CodePoints points(text); !points.AtEnd();) {
        const char32_t c = points.Next();
        const qsizetype at = points.Position();

        if (lines == TextLayoutLines::Paragraphs && EndsParagraph(c)) {
            inParagraph = 0;
            lettersInSyllable = 0;
            joinerSinceLetter = false;
        } else if (++inParagraph > kMaxParagraphLength) {
            return {TextLayoutProblem::Paragraph, at};
        }

        // Invisible characters neither count nor end a run of marks or a syllable.
        const bool mark = IsCombiningMark(c);
        const bool invisible = !mark && IsInvisible(c);
        if (mark) {
            if (++marksInARow > kMaxCombiningMarksInARow)
                return {TextLayoutProblem::CombiningMarks, at};
        } else if (!invisible) {
            marksInARow = 0;
        }

        // Every base character joins the syllable before it when a joiner of combining class 9 has
        // come since that syllable's last letter (placeholders and blanks too, as the shapers take
        // them), and starts a new one otherwise.
        if (QChar::combiningClass(c) == 9) {
            joinerSinceLetter = true;
        } else if (!mark && !invisible && !(lines == TextLayoutLines::Paragraphs && EndsParagraph(c))) {
            lettersInSyllable = joinerSinceLetter ? lettersInSyllable + 1 : 1;
            joinerSinceLetter = false;
            if (lettersInSyllable > kMaxLettersInASyllable)
                return {TextLayoutProblem::Syllable, at};
        }

        const bool startsCluster = clusters.BreaksBefore(c);
        inCluster = startsCluster ? 1 : inCluster + 1;
        if (inCluster > kMaxCodePointsInACluster)
            return {TextLayoutProblem::Cluster, at};

        emoji += emojiCounter.Feed(c, startsCluster);
        if (emoji > kMaxEmoji)
            return {TextLayoutProblem::Emoji, at};

        if (IsRareCharacter(c) && ++rare > kMaxRareCharacters)
            return {TextLayoutProblem::RareCharacters, at};
    }
    return {};
}

qsizetype CountEmoji(QStringView text)
{
    GraphemeClusters clusters;
    EmojiCounter counter;
    qsizetype emoji = 0;
    for (CodePoints points(text); !points.AtEnd();) {
        const char32_t c = points.Next();
        emoji += counter.Feed(c, clusters.BreaksBefore(c));
    }
    return emoji;
}

QString TextLayoutProblemText(TextLayoutProblem problem)
{
    switch (problem) {
    case TextLayoutProblem::None:
        break;
    case TextLayoutProblem::CombiningMarks:
        return QStringLiteral("more than %1 combining marks in a row").arg(kMaxCombiningMarksInARow);
    case TextLayoutProblem::Cluster:
        return QStringLiteral("a character of more than %1 joined code points").arg(kMaxCodePointsInACluster);
    case TextLayoutProblem::Syllable:
        return QStringLiteral("a syllable of more than %1 joined letters").arg(kMaxLettersInASyllable);
    case TextLayoutProblem::Emoji:
        return QStringLiteral("more than %1 emoji").arg(kMaxEmoji);
    case TextLayoutProblem::Paragraph:
        return QStringLiteral("a paragraph of more than %1 characters").arg(kMaxParagraphLength);
    case TextLayoutProblem::RareCharacters:
        return QStringLiteral("more than %1 rare characters").arg(kMaxRareCharacters);
    }
    return {};
}
