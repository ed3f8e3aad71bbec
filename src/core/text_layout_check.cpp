#include "core/text_layout_check.h"

#include "core/unicode_properties.h"

#include <QChar>

namespace {

bool EndsParagraph(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// A region's flag: a black flag, up to six tag letters for the region, and the cancel tag.
constexpr int kMostTagsInAFlag = 7;

bool IsKeycapBase(char32_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}

// Counts the pictures the colour font draws in one character cluster, fed its code points in
// order. An emoji ZWJ sequence that Unicode recommends (a family, a kiss) is one picture; any other
// chain of emoji is drawn, and counted, one emoji at a time.
class EmojiCounter
{
public:
    void Feed(char32_t c)
    {
        if (IsRegionalIndicator(c)) {
            // The first of a pair, or one alone, is a picture; the second completes the flag.
            EndSequence();
            mPictures += ++mRegionalIndicators % 2;
            mPicture = mModifiable = mJoining = false;
            return;
        }
        if (IsEmojiModifier(c)) {
            if (mPicture && mModifiable) {
                mModifiable = false;
            } else if (mCandidate && mCandidateModifiable) {
                Emoji(mCandidate, false);
            } else {
                // A swatch of its own.
                mJoining = false;
                Emoji(c, false);
            }
            return;
        }
        if (IsTagCharacter(c)) {
            if (mPicture && mTags < kMostTagsInAFlag)
                ++mTags;
            else
                ++mPictures;
            return;
        }
        if (c == 0xFE0F) {
            // Emoji presentation asked for: a text symbol becomes a picture.
            if (mCandidate)
                Emoji(mCandidate, mCandidateModifiable);
            return;
        }
        if (c == 0x20E3) {
            // A keycap: one picture with its digit, whether a variation selector came between.
            if (mKeycapBase) {
                const char32_t digit = mKeycapBase;
                mKeycapBase = 0;
                if (!mPicture)
                    Emoji(digit, false);
            } else {
                mJoining = false;
                Emoji(c, false);
            }
            return;
        }
        if (c == 0x200D) {
            // A text symbol in an emoji sequence is drawn with it.
            if (mCandidate)
                Emoji(mCandidate, mCandidateModifiable);
            mJoining = mPicture;
            return;
        }
        if (IsEmojiPresentation(c)) {
            Emoji(c, IsEmojiModifierBase(c));
            return;
        }
        if (IsExtendedPictographic(c) || IsKeycapBase(c)) {
            // A text symbol, unless an emoji sequence joins it or a variation selector follows.
            if (mJoining && !IsKeycapBase(c)) {
                Emoji(c, IsEmojiModifierBase(c));
                return;
            }
            mCandidate = c;
            mCandidateModifiable = IsEmojiModifierBase(c);
            mKeycapBase = IsKeycapBase(c) ? c : 0;
            mPicture = mJoining = false;
            return;
        }
        if (!IsCombiningMark(c) && !IsInvisible(c)) {
            mCandidate = mKeycapBase = 0;
            mPicture = mJoining = false;
        }
    }

    // The pictures of the cluster fed since the last call.
    int Finish()
    {
        EndSequence();
        const int pictures = mPictures;
        *this = EmojiCounter();
        return pictures;
    }

private:
    // An emoji drawn in colour: it joins the sequence before it through a ZWJ, or starts one.
    void Emoji(char32_t c, bool modifiable)
    {
        if (mJoining && mComponents > 0) {
            if (mComponents < int(mSequence.size()))
                mSequence[std::size_t(mComponents)] = c;
            ++mComponents;
        } else {
            EndSequence();
            mSequence = {c, 0, 0, 0};
            mComponents = 1;
        }
        mPicture = true;
        mModifiable = modifiable;
        mCandidate = 0;
        mCandidateModifiable = false;
        mJoining = false;
        mTags = 0;
    }

    void EndSequence()
    {
        if (mComponents == 0)
            return;
        const bool onePicture =
            mComponents == 1 || (mComponents <= int(mSequence.size()) && IsEmojiZwjSequence(mSequence));
        mPictures += onePicture ? 1 : mComponents;
        mComponents = 0;
    }

    int mPictures = 0;
    EmojiSequenceCore mSequence{};     // the emoji joined so far
    int mComponents = 0;               // ... how many, the ones past the fourth too
    bool mPicture = false;             // the last emoji is drawn in colour
    bool mModifiable = false;          // ... and a skin-tone modifier would join it
    char32_t mCandidate = 0;           // a text symbol that a variation selector would make an emoji
    bool mCandidateModifiable = false; // ... or a skin-tone modifier
    char32_t mKeycapBase = 0;          // a digit, # or * that U+20E3 would make a keycap
    bool mJoining = false;             // a ZWJ follows the last emoji
    int mTags = 0;                     // tag characters after the last emoji
    int mRegionalIndicators = 0;
};

// Counts where Qt has to shape a paragraph in separate pieces: where its script changes (Common
// and inherited characters take the script before them; Japanese kana and Chinese characters count
// as one), where its writing direction turns (between left to right and right to left, and
// between right-to-left letters and numbers), at each explicit direction control or mark and at
// each control character. Each piece costs a shaping of its own, whatever its length.
class ShapingRuns
{
public:
    // Whether `c` starts a new piece.
    bool Starts(char32_t c)
    {
        bool starts = false;
        QChar::Script script = QChar::script(c);
        if (script == QChar::Script_Hiragana || script == QChar::Script_Katakana ||
            script == QChar::Script_Bopomofo)
            script = QChar::Script_Han;
        if (script > QChar::Script_Common) {
            starts = mScript != QChar::Script_Unknown && script != mScript;
            mScript = script;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL:
            starts = starts || mDirection == Direction::RightToLeft;
            mDirection = Direction::LeftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            starts = starts || mDirection == Direction::LeftToRight || mDirection == Direction::Number;
            mDirection = Direction::RightToLeft;
            break;
        case QChar::DirEN:
        case QChar::DirAN:
            starts = starts || mDirection == Direction::RightToLeft;
            mDirection = mDirection == Direction::RightToLeft || mDirection == Direction::Number
                             ? Direction::Number
                             : mDirection;
            break;
        case QChar::DirLRE:
        case QChar::DirRLE:
        case QChar::DirLRO:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            starts = true;
            break;
        default:
            break;
        }
        if (QChar::category(c) == QChar::Other_Control && c != u'\t' && !EndsParagraph(c))
            starts = true;
        // The implicit direction marks too: right-to-left and Arabic letter marks in turn took a
        // quarter of a second in a long answer, and Select All as much again.
        if (c == 0x200E || c == 0x200F || c == 0x061C)
            starts = true;
        return starts;
    }

    // A new paragraph is shaped apart anyway.
    void NewParagraph() { *this = ShapingRuns(); }

private:
    enum class Direction { None, LeftToRight, RightToLeft, Number };
    QChar::Script mScript = QChar::Script_Unknown;
    Direction mDirection = Direction::None;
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
        const char32_t c = CodePointAt(mText, mNext);
        mNext += c > 0xFFFF ? 2 : 1;
        return c;
    }

    // The code point after the last one read, or 0 at the end.
    char32_t Following() const { return mNext < mText.size() ? CodePointAt(mText, mNext) : 0; }

private:
    QStringView mText;
    qsizetype mAt = 0;
    qsizetype mNext = 0;
};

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
    qsizetype clusterStart = 0;
    qsizetype emoji = 0;
    qsizetype rare = 0;
    qsizetype costlyInParagraph = 0; // emoji and rare characters
    ShapingRuns runs;
    qsizetype runChanges = 0;
    // A single-line field shapes its whole text again at each paint (the cursor's blinking
    // included), where an area shapes a paragraph once per change: it holds fewer.
    const qsizetype mostCostly =
        lines == TextLayoutLines::OneLine ? kMaxCostlyCharactersInALine : kMaxCostlyCharactersInAParagraph;
    const TextLayoutProblem costly = lines == TextLayoutLines::OneLine ? TextLayoutProblem::CostlyLine
                                                                       : TextLayoutProblem::CostlyParagraph;
    qsizetype paragraphs = 1;
    bool afterCarriageReturn = false;
    QChar::Script baseScript = QChar::Script_Unknown; // of the character the marks attach to
    for (CodePoints points(text); !points.AtEnd();) {
        const char32_t c = points.Next();
        const qsizetype at = points.Position();

        // A cluster's emoji are counted once it has ended, as the font draws them; a paragraph
        // break always ends one.
        if (clusters.BreaksBefore(c)) {
            const int pictures = emojiCounter.Finish();
            emoji += pictures;
            if (emoji > kMaxEmoji)
                return {TextLayoutProblem::Emoji, clusterStart};
            costlyInParagraph += pictures;
            if (costlyInParagraph > mostCostly)
                return {costly, clusterStart};
            clusterStart = at;
            inCluster = 0;
        }

        if (lines == TextLayoutLines::Paragraphs && EndsParagraph(c)) {
            // A carriage return and line feed make one break, as Qt reads them.
            if (!(afterCarriageReturn && c == u'\n') && ++paragraphs > kMaxParagraphs)
                return {TextLayoutProblem::Paragraphs, at};
            afterCarriageReturn = c == u'\r';
            inParagraph = 0;
            lettersInSyllable = 0;
            joinerSinceLetter = false;
            costlyInParagraph = 0;
            runs.NewParagraph();
        } else {
            afterCarriageReturn = false;
            if (++inParagraph > kMaxParagraphLength)
                return {TextLayoutProblem::Paragraph, at};
        }
        if (runs.Starts(c) && ++runChanges > kMaxShapingRuns)
            return {TextLayoutProblem::ShapingRuns, at};

        // Invisible characters neither count nor end a run of marks or a syllable.
        const bool mark = IsCombiningMark(c);
        const bool invisible = !mark && IsInvisible(c);
        // A mark of one script on a base of another (a blank, a symbol, a letter of another
        // script) is drawn from a font that the base's font is not: Qt looks through the fallback
        // fonts for it, as for a rare character. Marks of no script of their own go anywhere.
        bool strayMark = false;
        if (mark) {
            const QChar::Script script = QChar::script(c);
            strayMark = script != baseScript && script > QChar::Script_Common;
        } else if (!invisible) {
            baseScript = lines == TextLayoutLines::Paragraphs && EndsParagraph(c) ? QChar::Script_Unknown
                                                                                  : QChar::script(c);
        }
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

        if (++inCluster > kMaxCodePointsInACluster)
            return {TextLayoutProblem::Cluster, at};
        emojiCounter.Feed(c);

        // A pictographic symbol that a variation selector, a skin tone or an emoji sequence makes an
        // emoji is counted as one.
        const char32_t following = points.Following();
        const bool shownAsEmoji = IsExtendedPictographic(c) &&
                                  (following == 0xFE0F || following == 0x200D || IsEmojiModifier(following));
        if ((strayMark || IsRareCharacter(c)) && !shownAsEmoji) {
            if (++rare > kMaxRareCharacters)
                return {TextLayoutProblem::RareCharacters, at};
            if (++costlyInParagraph > mostCostly)
                return {costly, at};
        }
    }
    const int pictures = emojiCounter.Finish();
    if (emoji + pictures > kMaxEmoji)
        return {TextLayoutProblem::Emoji, clusterStart};
    if (costlyInParagraph + pictures > mostCostly)
        return {costly, clusterStart};
    return {};
}

qsizetype CountEmoji(QStringView text)
{
    GraphemeClusters clusters;
    EmojiCounter counter;
    qsizetype emoji = 0;
    for (CodePoints points(text); !points.AtEnd();) {
        const char32_t c = points.Next();
        if (clusters.BreaksBefore(c))
            emoji += counter.Finish();
        counter.Feed(c);
    }
    return emoji + counter.Finish();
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
    case TextLayoutProblem::Paragraphs:
        return QStringLiteral("more than %1 paragraphs").arg(kMaxParagraphs);
    case TextLayoutProblem::RareCharacters:
        return QStringLiteral("more than %1 rare characters").arg(kMaxRareCharacters);
    case TextLayoutProblem::CostlyParagraph:
        return QStringLiteral("a paragraph of more than %1 emoji and rare characters")
            .arg(kMaxCostlyCharactersInAParagraph);
    case TextLayoutProblem::CostlyLine:
        return QStringLiteral("a line of more than %1 emoji and rare characters")
            .arg(kMaxCostlyCharactersInALine);
    case TextLayoutProblem::ShapingRuns:
        return QStringLiteral("more than %1 changes of script or direction").arg(kMaxShapingRuns);
    }
    return {};
}
