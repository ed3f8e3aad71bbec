#include "core/text_layout_check.h"

#include "core/font_coverage.h"
#include "core/unicode_properties.h"

#include <QChar>

#include <array>

namespace {

bool EndsParagraph(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentation = 0xFE0F;
constexpr char32_t kCombiningKeycap = 0x20E3;
constexpr char32_t kBlackFlag = 0x1F3F4;
constexpr char32_t kCancelTag = 0xE007F;

bool IsKeycapBase(char32_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}

// Characters whose fonts shape far slower than any other (measured with the README's fonts: a
// paragraph of 6,144 Grantha letters takes four to six times as long as one of code points that no
// font holds, Javanese twice as long). Marks on a base of another script and code points that no
// font holds are counted with them in the check.
bool IsSlowToShape(char32_t c)
{
    return (c >= 0x11300 && c <= 0x1137F) || (c >= 0xA980 && c <= 0xA9DF);
}

// Counts the pictures of one character cluster, fed its code points in order (CountEmoji says
// what counts). A cluster is read whole once it ends: what follows a character decides how it is
// drawn. The check refuses clusters longer than the buffer before it feeds them; a longer one is
// counted a buffer at a time.
class EmojiCounter
{
public:
    void Feed(char32_t c)
    {
        if (mSize == mPoints.size())
            mPictures += Count();
        mPoints[mSize++] = c;
    }

    // The pictures of the cluster fed since the last call.
    qsizetype Finish()
    {
        const qsizetype pictures = mPictures + Count();
        mPictures = 0;
        return pictures;
    }

private:
    // One emoji of a ZWJ sequence: its base and what follows the base up to the next ZWJ.
    struct Component
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool picture = false;      // the base is drawn as an emoji
        bool defaultEmoji = false; // ... and would be without a variation selector
        qsizetype extra = 0;       // swatches and stray tags that are pictures of their own
    };

    Component Read(std::size_t begin, std::size_t end) const
    {
        Component component{begin, end};
        // Prepended characters (Sharada's jihvamuliya, the Arabic number sign) come before the
        // character they join, which the colour font may draw.
        while (begin + 1 < end && GraphemeBreakOf(mPoints[begin]) == GraphemeBreak::Prepend)
            ++begin;
        const char32_t base = mPoints[begin];
        std::size_t at = begin + 1;
        const auto next = [&] { return at < end ? mPoints[at] : char32_t(0); };
        if (IsRegionalIndicator(base)) {
            // GraphemeClusters pairs them: a pair is a flag, one alone a letter in a box.
            component.picture = component.defaultEmoji = true;
            if (IsRegionalIndicator(next()))
                ++at;
        } else if (IsEmojiPresentation(base)) {
            component.defaultEmoji = true;
            component.picture = !(next() == kTextPresentation && HasEmojiPresentationSequence(base));
            if (next() == kTextPresentation || next() == kEmojiPresentation)
                ++at;
        } else if (IsEmoji(base)) {
            const bool emojiForm = next() == kEmojiPresentation;
            if (emojiForm || next() == kTextPresentation)
                ++at;
            component.picture = (emojiForm && HasEmojiPresentationSequence(base)) ||
                                (IsEmojiModifierBase(base) && IsEmojiModifier(next()));
            if (IsKeycapBase(base) && next() == kCombiningKeycap) {
                component.picture = true;
                ++at;
            }
        }
        // A skin tone joins the emoji it follows; any other is a swatch of its own.
        if (component.picture && IsEmojiModifierBase(base) && IsEmojiModifier(next()))
            ++at;
        // A black flag's tags, up to the cancel tag, spell a region's flag in the same picture.
        if (base == kBlackFlag && component.picture) {
            std::size_t tag = at;
            while (tag < end && IsTagCharacter(mPoints[tag]) && mPoints[tag] != kCancelTag)
                ++tag;
            if (tag > at && tag < end && mPoints[tag] == kCancelTag)
                at = tag + 1;
        }
        for (; at < end; ++at) {
            if (IsEmojiModifier(mPoints[at]) || IsTagCharacter(mPoints[at]))
                ++component.extra;
        }
        if (!component.picture && (IsEmojiModifier(base) || IsTagCharacter(base)))
            ++component.extra;
        return component;
    }

    // Whether the components [first, last) are drawn as one picture: an emoji ZWJ sequence that
    // Unicode recommends, read without its emoji variation selectors.
    bool RecommendedSequence(const Component *first, const Component *last) const
    {
        std::array<char32_t, kLongestRgiEmojiZwjSequence> sequence{};
        std::size_t size = 0;
        for (const Component *component = first; component != last; ++component) {
            if (component != first) {
                if (size == sequence.size())
                    return false;
                sequence[size++] = kZeroWidthJoiner;
            }
            for (std::size_t at = component->begin; at < component->end; ++at) {
                if (mPoints[at] == kEmojiPresentation)
                    continue;
                if (size == sequence.size())
                    return false;
                sequence[size++] = mPoints[at];
            }
        }
        return IsRgiEmojiZwjSequence(std::span<const char32_t>(sequence.data(), size));
    }

    // Counts the buffer and empties it.
    qsizetype Count()
    {
        std::array<Component, 32> components;
        std::size_t count = 0;
        std::size_t begin = 0;
        for (std::size_t at = 0; at <= mSize; ++at) {
            if (at < mSize && mPoints[at] != kZeroWidthJoiner)
                continue;
            if (at > begin)
                components[count++] = Read(begin, at);
            begin = at + 1;
        }
        mSize = 0;

        // Runs of emoji shown as such by default are drawn whole when Unicode recommends them as a
        // sequence; anything else in a sequence (a text-default emoji such as ♀ or ❤, which a text
        // font draws, or a character that is no emoji) is drawn apart and breaks the run.
        qsizetype pictures = 0;
        std::size_t run = 0;
        for (std::size_t i = 0; i <= count; ++i) {
            if (i < count) {
                pictures += components[i].extra;
                if (components[i].picture && components[i].defaultEmoji)
                    continue;
                if (components[i].picture)
                    ++pictures;
            }
            const qsizetype length = qsizetype(i - run);
            if (length > 1 && RecommendedSequence(&components[run], &components[i]))
                pictures += 1;
            else
                pictures += length;
            run = i + 1;
        }
        return pictures;
    }

    std::array<char32_t, 32> mPoints{};
    std::size_t mSize = 0;
    qsizetype mPictures = 0;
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

namespace {

// Checks the texts of one action one after another, with what they lay out together.
class LayoutChecker
{
    static TextLayoutCheck Found(TextLayoutProblem problem, qsizetype position)
    {
        TextLayoutCheck check;
        check.problem = problem;
        check.position = position;
        return check;
    }

public:
    TextLayoutCheck Check(QStringView text, TextLayoutLines lines)
    {
        const bool oneLine = lines == TextLayoutLines::OneLine;
        const auto endsParagraph = [oneLine](char32_t c) { return !oneLine && EndsParagraph(c); };
        GraphemeClusters clusters;
        EmojiCounter emojiCounter;
        ShapingRuns runs;
        qsizetype inParagraph = 0;
        qsizetype slowInParagraph = 0;
        qsizetype marksInARow = 0;
        qsizetype inCluster = 0;
        qsizetype lettersInSyllable = 0;
        bool joinerSinceLetter = false;
        qsizetype clusterStart = 0;
        bool afterCarriageReturn = false;
        QChar::Script baseScript = QChar::Script_Unknown; // of the character the marks attach to
        bool slowBase = false;                            // ... and whether it is slow to shape
        ++mParagraphs;
        if (mParagraphs > kMaxParagraphs)
            return Found(TextLayoutProblem::Paragraphs, 0);

        // A cluster's emoji are counted once it has ended, as the font draws them; a paragraph
        // break always ends one.
        const auto endCluster = [&]() -> TextLayoutProblem {
            const qsizetype pictures = emojiCounter.Finish();
            mEmoji += pictures;
            if (mEmoji > kMaxEmoji)
                return TextLayoutProblem::Emoji;
            if (oneLine) {
                mLineEmoji += pictures;
                if (mLineEmoji > kMaxEmojiInLineFields)
                    return TextLayoutProblem::LineFieldsEmoji;
            }
            return TextLayoutProblem::None;
        };

        for (CodePoints points(text); !points.AtEnd();) {
            const char32_t c = points.Next();
            const qsizetype at = points.Position();

            if (clusters.BreaksBefore(c)) {
                if (const TextLayoutProblem problem = endCluster(); problem != TextLayoutProblem::None)
                    return Found(problem, clusterStart);
                clusterStart = at;
                inCluster = 0;
            }

            const bool breaksParagraph = endsParagraph(c);
            if (breaksParagraph) {
                // A carriage return and line feed make one break, as Qt reads them.
                if (!(afterCarriageReturn && c == u'\n') && ++mParagraphs > kMaxParagraphs)
                    return Found(TextLayoutProblem::Paragraphs, at);
                afterCarriageReturn = c == u'\r';
                inParagraph = 0;
                slowInParagraph = 0;
                lettersInSyllable = 0;
                joinerSinceLetter = false;
                runs.NewParagraph();
            } else {
                afterCarriageReturn = false;
                if (oneLine) {
                    if (++mLineLength > kMaxParagraphLength)
                        return Found(TextLayoutProblem::LineFieldsLength, at);
                } else if (++inParagraph > kMaxParagraphLength) {
                    return Found(TextLayoutProblem::Paragraph, at);
                }
            }
            if (runs.Starts(c) && ++mRunChanges > kMaxShapingRuns)
                return Found(TextLayoutProblem::ShapingRuns, at);

            // Invisible characters (the combining grapheme joiner and the variation selectors,
            // which are marks, among them) neither count nor end a run of marks or a syllable.
            const bool invisible = IsInvisible(c);
            const bool mark = !invisible && IsCombiningMark(c);
            // A mark of one script on a base of another (a blank, a symbol, a letter of another
            // script) is drawn from a font that the base's font is not: Qt looks through the fonts
            // for it apart. Marks of no script of their own go anywhere, but on a base slow to shape
            // they go into what its font shapes, and cost as much again (the search found accents
            // of every kind on Grantha letters at a third of a second).
            bool strayMark = false;
            if (mark) {
                const QChar::Script script = QChar::script(c);
                strayMark = (script != baseScript && script > QChar::Script_Common) || slowBase;
                if (++marksInARow > kMaxCombiningMarksInARow)
                    return Found(TextLayoutProblem::CombiningMarks, at);
            } else if (!invisible) {
                baseScript = breaksParagraph ? QChar::Script_Unknown : QChar::script(c);
                slowBase = IsSlowToShape(c);
                marksInARow = 0;
            }

            // Every base character joins the syllable before it when a joiner of combining class 9
            // has come since that syllable's last letter (placeholders and blanks too, as the
            // shapers take them), and starts a new one otherwise.
            if (QChar::combiningClass(c) == 9) {
                joinerSinceLetter = true;
            } else if (!mark && !invisible && !breaksParagraph) {
                lettersInSyllable = joinerSinceLetter ? lettersInSyllable + 1 : 1;
                joinerSinceLetter = false;
                if (lettersInSyllable > kMaxLettersInASyllable)
                    return Found(TextLayoutProblem::Syllable, at);
            }

            // Characters that no font holds send Qt through every font of the desktop, invisible
            // ones too (variation selectors and tags of the last plane: fonts hold the common ones,
            // the joiners and marks of direction).
            const bool held = AnyFontHolds(c);
            // Invisible characters after a letter slow to shape (joiners, variation selectors) go
            // into the same shaping as the letter, and cost as much as one.
            const bool joinsSlowLetter = invisible && slowBase;
            if (strayMark || joinsSlowLetter || IsSlowToShape(c) || !held) {
                if (oneLine) {
                    if (++mLineSlow > kMaxSlowCharactersInLineFields)
                        return Found(TextLayoutProblem::LineFieldsSlow, at);
                } else if (++slowInParagraph > kMaxSlowCharactersInAParagraph) {
                    return Found(TextLayoutProblem::SlowParagraph, at);
                }
            }

            if (++inCluster > kMaxCodePointsInACluster)
                return Found(TextLayoutProblem::Cluster, at);
            emojiCounter.Feed(c);
        }
        if (const TextLayoutProblem problem = endCluster(); problem != TextLayoutProblem::None)
            return Found(problem, clusterStart);
        return {};
    }

private:
    qsizetype mEmoji = 0;
    qsizetype mParagraphs = 0;
    qsizetype mRunChanges = 0;
    qsizetype mLineLength = 0;
    qsizetype mLineSlow = 0;
    qsizetype mLineEmoji = 0;
};

} // namespace

TextLayoutCheck CheckTextLayouts(std::span<const LaidOutText> texts)
{
    LayoutChecker checker;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TextLayoutCheck check = checker.Check(texts[i].text, texts[i].lines);
        if (!check.fits()) {
            check.text = qsizetype(i);
            return check;
        }
    }
    return {};
}

TextLayoutCheck CheckTextLayout(QStringView text, TextLayoutLines lines)
{
    const LaidOutText texts[] = {{text, lines}};
    return CheckTextLayouts(texts);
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

bool TextLayoutProblemSpansTexts(TextLayoutProblem problem)
{
    switch (problem) {
    case TextLayoutProblem::Paragraphs:
    case TextLayoutProblem::Emoji:
    case TextLayoutProblem::ShapingRuns:
    case TextLayoutProblem::LineFieldsLength:
    case TextLayoutProblem::LineFieldsSlow:
    case TextLayoutProblem::LineFieldsEmoji:
        return true;
    default:
        return false;
    }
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
    case TextLayoutProblem::Paragraph:
        return QStringLiteral("a paragraph of more than %1 characters").arg(kMaxParagraphLength);
    case TextLayoutProblem::SlowParagraph:
        return QStringLiteral("a paragraph of more than %1 characters slow to shape")
            .arg(kMaxSlowCharactersInAParagraph);
    case TextLayoutProblem::Paragraphs:
        return QStringLiteral("more than %1 paragraphs").arg(kMaxParagraphs);
    case TextLayoutProblem::Emoji:
        return QStringLiteral("more than %1 emoji").arg(kMaxEmoji);
    case TextLayoutProblem::ShapingRuns:
        return QStringLiteral("more than %1 changes of script or direction").arg(kMaxShapingRuns);
    case TextLayoutProblem::LineFieldsLength:
        return QStringLiteral("more than %1 characters in single-line fields").arg(kMaxParagraphLength);
    case TextLayoutProblem::LineFieldsSlow:
        return QStringLiteral("more than %1 characters slow to shape in single-line fields")
            .arg(kMaxSlowCharactersInLineFields);
    case TextLayoutProblem::LineFieldsEmoji:
        return QStringLiteral("more than %1 emoji in single-line fields").arg(kMaxEmojiInLineFields);
    }
    return {};
}
