/*
 * Answers the character-property questions of the layout check from Qt's character data and from
 * sorted, generated range tables, and finds grapheme cluster boundaries one code point at a time.
 * Every table look-up goes through InRanges, a binary search that needs each table sorted and its
 * ranges disjoint. GraphemeBreakOf gives each code point its UAX #29 class. GraphemeClusters keeps
 * the previous class, the run of regional indicators and the emoji-sequence state, so it must be
 * fed a text's code points in order from its start, a new object for each text, since nothing
 * resets it.
 */
#include "core/unicode_properties.h"

#include <QChar>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

using namespace unicode_tables;

// lower_bound finds the first range ending at or after c, and c is inside only if that range also
// starts at or before it. With ranges [0x10,0x1F] and [0x30,0x3F], c = 0x25 lands on the second
// range, which starts above it, so the result is false; c = 0x50 runs past the end, so it is false
// too.
template <std::size_t N> bool InRanges(const CodePointRange (&ranges)[N], char32_t c)
{
    // The first range whose last code point is not below c.
    const auto range = std::lower_bound(std::begin(ranges), std::end(ranges), c,
                                        [](const CodePointRange &r, char32_t v) { return r.last < v; });
    return range != std::end(ranges) && range->first <= c;
}

// The look-up searches the generated table by halves: the generator sorts it as C++ compares.
static_assert(std::ranges::is_sorted(kRgiEmojiZwjSequences));

} // namespace

char32_t CodePointAt(QStringView text, qsizetype at)
{
    // at must be a valid index. A high surrogate that ends the text or is not followed by a low
    // one, and a lone low surrogate, come back as the code unit itself, so they are one unit wide.
    const QChar unit = text.at(at);
    if (unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text.at(at + 1));
    return unit.unicode();
}

bool IsCombiningMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool IsDefaultIgnorable(char32_t c)
{
    return InRanges(kDefaultIgnorable, c);
}

bool IsInvisible(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format || IsDefaultIgnorable(c);
}

bool IsEmoji(char32_t c)
{
    return InRanges(kEmoji, c);
}

bool HasEmojiPresentationSequence(char32_t c)
{
    return InRanges(kEmojiPresentationSequenceBases, c);
}

bool IsExtendedPictographic(char32_t c)
{
    return InRanges(kExtendedPictographic, c);
}

bool IsEmojiPresentation(char32_t c)
{
    return InRanges(kEmojiPresentation, c);
}

bool IsEmojiModifierBase(char32_t c)
{
    return InRanges(kEmojiModifierBase, c);
}

bool IsEmojiModifier(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

bool IsRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool IsTagCharacter(char32_t c)
{
    return c >= 0xE0020 && c <= 0xE007F;
}

GraphemeBreak GraphemeBreakOf(char32_t c)
{
    // CR, LF and ZWJ are tested before the category, since ZWJ is a format character and would
    // otherwise fall to Control in the switch below.
    if (c == u'\r')
        return GraphemeBreak::CR;
    if (c == u'\n')
        return GraphemeBreak::LF;
    if (c == 0x200D)
        return GraphemeBreak::ZWJ;
    if (IsRegionalIndicator(c))
        return GraphemeBreak::RegionalIndicator;
    if (InRanges(kPrepend, c))
        return GraphemeBreak::Prepend;
    // Hangul jamo (leading consonants, vowels, trailing consonants) and precomposed syllables
    // without (LV) or with (LVT) a trailing consonant.
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C))
        return GraphemeBreak::L;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6))
        return GraphemeBreak::V;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB))
        return GraphemeBreak::T;
    // A syllable is LV only when its offset from 0xAC00 is a multiple of 28. So 0xAC00 gives
    // remainder 0 and is LV, 0xAC01 gives 1 and is LVT, and 0xAC1C (offset 28) is LV again.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? GraphemeBreak::LV : GraphemeBreak::LVT;
    // Grapheme_Extend (nonspacing and enclosing marks and Other_Grapheme_Extend), and the skin-tone
    // modifiers.
    const QChar::Category category = QChar::category(c);
    // This is tested before the switch, so a nonspacing or enclosing mark, a listed extender or a
    // skin-tone modifier extends the cluster whatever its category would give below.
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
        InRanges(kOtherGraphemeExtend, c) || IsEmojiModifier(c)) {
        return GraphemeBreak::Extend;
    }
    switch (category) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return GraphemeBreak::Control;
    case QChar::Other_Format:
        // Not ZWJ (above), ZWNJ or the tags (Other_Grapheme_Extend), nor a prepended mark.
        return InRanges(kPrependedConcatenationMark, c) ? GraphemeBreak::Other : GraphemeBreak::Control;
    case QChar::Other_NotAssigned:
        return IsDefaultIgnorable(c) ? GraphemeBreak::Control : GraphemeBreak::Other;
    case QChar::Mark_SpacingCombining:
        return InRanges(kNotSpacingMark, c) ? GraphemeBreak::Other : GraphemeBreak::SpacingMark;
    default:
        // Thai and Lao AM are letters that UAX #29 extends a cluster with.
        return c == 0x0E33 || c == 0x0EB3 ? GraphemeBreak::SpacingMark : GraphemeBreak::Other;
    }
}

bool GraphemeClusters::BreaksBefore(char32_t c)
{
    using B = GraphemeBreak;
    // The old state is copied before the new state is stored, so every return below leaves the
    // state describing c while the rules read the state before it.
    const B current = GraphemeBreakOf(c);
    const B previous = mPrevious;
    const bool started = mStarted;
    const int regionalIndicators = mRegionalIndicators;
    const EmojiSequence sequence = mEmojiSequence;

    mStarted = true;
    mPrevious = current;
    mRegionalIndicators = current == B::RegionalIndicator ? regionalIndicators + 1 : 0;
    // A pictographic character opens a sequence, and extenders and skin tones keep it open. A ZWJ
    // after it waits for the next pictographic character, and anything else ends the sequence.
    if (IsExtendedPictographic(c))
        mEmojiSequence = EmojiSequence::Pictographic;
    else if (current == B::Extend && sequence == EmojiSequence::Pictographic)
        mEmojiSequence = EmojiSequence::Pictographic;
    else if (current == B::ZWJ && sequence == EmojiSequence::Pictographic)
        mEmojiSequence = EmojiSequence::Joiner;
    else
        mEmojiSequence = EmojiSequence::None;

    if (!started)
        return true;
    if (previous == B::CR && current == B::LF)
        return false;
    if (previous == B::Control || previous == B::CR || previous == B::LF)
        return true;
    if (current == B::Control || current == B::CR || current == B::LF)
        return true;
    if (previous == B::L && (current == B::L || current == B::V || current == B::LV || current == B::LVT))
        return false;
    if ((previous == B::LV || previous == B::V) && (current == B::V || current == B::T))
        return false;
    if ((previous == B::LVT || previous == B::T) && current == B::T)
        return false;
    if (current == B::Extend || current == B::ZWJ || current == B::SpacingMark)
        return false;
    if (previous == B::Prepend)
        return false;
    // This joins a pictographic character to the emoji and ZWJ before it: in man, ZWJ, woman, the
    // woman starts no new cluster.
    if (sequence == EmojiSequence::Joiner && previous == B::ZWJ && IsExtendedPictographic(c))
        return false;
    // regionalIndicators counts those before c, so pairs form from the start of a run. In RI RI
    // RI, the second sees 1 and joins, and the third sees 2 and breaks.
    if (previous == B::RegionalIndicator && current == B::RegionalIndicator)
        return regionalIndicators % 2 == 0;
    return true;
}

bool IsRgiEmojiZwjSequence(std::span<const char32_t> sequence)
{
    // This relies on the table's lexicographic order of code points, which the static_assert above
    // checks at compile time.
    return std::binary_search(std::begin(kRgiEmojiZwjSequences), std::end(kRgiEmojiZwjSequences),
                              std::u32string_view(sequence.data(), sequence.size()));
}
