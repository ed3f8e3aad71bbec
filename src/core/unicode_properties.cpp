#include "core/unicode_properties.h"

#include <QChar>

#include <algorithm>
#include <iterator>

namespace {

struct CodePointRange
{
    char32_t first;
    char32_t last;
};

template <std::size_t N> bool InRanges(const CodePointRange (&ranges)[N], char32_t c)
{
    // The first range whose last code point is not below c.
    const auto range = std::lower_bound(std::begin(ranges), std::end(ranges), c,
                                        [](const CodePointRange &r, char32_t v) { return r.last < v; });
    return range != std::end(ranges) && range->first <= c;
}

// The tables come from Unicode 15.0's data files, adjacent ranges merged.

// Extended_Pictographic (emoji-data.txt). It takes in unassigned code points of the emoji blocks,
// so that emoji added later are found too.
constexpr CodePointRange kExtendedPictographic[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x231A, 0x231B},   {0x2328, 0x2328},
    {0x2388, 0x2388},   {0x23CF, 0x23CF},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},
    {0x25AA, 0x25AB},   {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x2605},
    {0x2607, 0x2612},   {0x2614, 0x2685},   {0x2690, 0x2705},   {0x2708, 0x2712},   {0x2714, 0x2714},
    {0x2716, 0x2716},   {0x271D, 0x271D},   {0x2721, 0x2721},   {0x2728, 0x2728},   {0x2733, 0x2734},
    {0x2744, 0x2744},   {0x2747, 0x2747},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2763, 0x2767},   {0x2795, 0x2797},   {0x27A1, 0x27A1},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},
    {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},   {0x3299, 0x3299},
    {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F}, {0x1F12F, 0x1F12F}, {0x1F16C, 0x1F171}, {0x1F17E, 0x1F17F},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1AD, 0x1F1E5}, {0x1F201, 0x1F20F}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F23C, 0x1F23F}, {0x1F249, 0x1F3FA}, {0x1F400, 0x1F53D},
    {0x1F546, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F774, 0x1F77F}, {0x1F7D5, 0x1F7FF}, {0x1F80C, 0x1F80F},
    {0x1F848, 0x1F84F}, {0x1F85A, 0x1F85F}, {0x1F888, 0x1F88F}, {0x1F8AE, 0x1F8FF}, {0x1F90C, 0x1F93A},
    {0x1F93C, 0x1F945}, {0x1F947, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

// Emoji_Presentation (emoji-data.txt).
constexpr CodePointRange kEmojiPresentation[] = {
    {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},
    {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},   {0x26D4, 0x26D4},
    {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},   {0x26FD, 0x26FD},
    {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},
    {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F236}, {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
    {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC},
    {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596},
    {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FA7C},
    {0x1FA80, 0x1FA88}, {0x1FA90, 0x1FABD}, {0x1FABF, 0x1FAC5}, {0x1FACE, 0x1FADB}, {0x1FAE0, 0x1FAE8},
    {0x1FAF0, 0x1FAF8},
};

// Emoji_Modifier_Base (emoji-data.txt).
constexpr CodePointRange kEmojiModifierBase[] = {
    {0x261D, 0x261D},   {0x26F9, 0x26F9},   {0x270A, 0x270D},   {0x1F385, 0x1F385}, {0x1F3C2, 0x1F3C4},
    {0x1F3C7, 0x1F3C7}, {0x1F3CA, 0x1F3CC}, {0x1F442, 0x1F443}, {0x1F446, 0x1F450}, {0x1F466, 0x1F478},
    {0x1F47C, 0x1F47C}, {0x1F481, 0x1F483}, {0x1F485, 0x1F487}, {0x1F48F, 0x1F48F}, {0x1F491, 0x1F491},
    {0x1F4AA, 0x1F4AA}, {0x1F574, 0x1F575}, {0x1F57A, 0x1F57A}, {0x1F590, 0x1F590}, {0x1F595, 0x1F596},
    {0x1F645, 0x1F647}, {0x1F64B, 0x1F64F}, {0x1F6A3, 0x1F6A3}, {0x1F6B4, 0x1F6B6}, {0x1F6C0, 0x1F6C0},
    {0x1F6CC, 0x1F6CC}, {0x1F90C, 0x1F90C}, {0x1F90F, 0x1F90F}, {0x1F918, 0x1F91F}, {0x1F926, 0x1F926},
    {0x1F930, 0x1F939}, {0x1F93C, 0x1F93E}, {0x1F977, 0x1F977}, {0x1F9B5, 0x1F9B6}, {0x1F9B8, 0x1F9B9},
    {0x1F9BB, 0x1F9BB}, {0x1F9CD, 0x1F9CF}, {0x1F9D1, 0x1F9DD}, {0x1FAC3, 0x1FAC5}, {0x1FAF0, 0x1FAF8},
};

// Default_Ignorable_Code_Point (DerivedCoreProperties.txt).
constexpr CodePointRange kDefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Other_Grapheme_Extend (PropList.txt): spacing marks, joiners and tags that extend a cluster
// like nonspacing marks.
constexpr CodePointRange kOtherGraphemeExtend[] = {
    {0x09BE, 0x09BE},   {0x09D7, 0x09D7},   {0x0B3E, 0x0B3E},   {0x0B57, 0x0B57},   {0x0BBE, 0x0BBE},
    {0x0BD7, 0x0BD7},   {0x0CC2, 0x0CC2},   {0x0CD5, 0x0CD6},   {0x0D3E, 0x0D3E},   {0x0D57, 0x0D57},
    {0x0DCF, 0x0DCF},   {0x0DDF, 0x0DDF},   {0x1B35, 0x1B35},   {0x200C, 0x200C},   {0x302E, 0x302F},
    {0xFF9E, 0xFF9F},   {0x1133E, 0x1133E}, {0x11357, 0x11357}, {0x114B0, 0x114B0}, {0x114BD, 0x114BD},
    {0x115AF, 0x115AF}, {0x11930, 0x11930}, {0x1D165, 0x1D165}, {0x1D16E, 0x1D172}, {0xE0020, 0xE007F},
};

// Prepended_Concatenation_Mark (PropList.txt): format characters that start a cluster.
constexpr CodePointRange kPrependedConcatenationMark[] = {
    {0x0600, 0x0605}, {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
};

// Grapheme_Cluster_Break=Prepend (GraphemeBreakProperty.txt).
constexpr CodePointRange kPrepend[] = {
    {0x0600, 0x0605},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x0D4E, 0x0D4E},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x111C2, 0x111C3}, {0x1193F, 0x1193F},
    {0x11941, 0x11941}, {0x11A3A, 0x11A3A}, {0x11A84, 0x11A89}, {0x11D46, 0x11D46}, {0x11F02, 0x11F02},
};

// Spacing marks that UAX #29 leaves out of SpacingMark, so that they start a cluster.
constexpr CodePointRange kNotSpacingMark[] = {
    {0x102B, 0x102C}, {0x1038, 0x1038}, {0x1062, 0x1064},   {0x1067, 0x106D}, {0x1083, 0x1083},
    {0x1087, 0x108C}, {0x108F, 0x108F}, {0x109A, 0x109C},   {0x1A61, 0x1A61}, {0x1A63, 0x1A64},
    {0xAA7B, 0xAA7B}, {0xAA7D, 0xAA7D}, {0x11720, 0x11721},
};

// Characters of the first plane assigned since Unicode 11.0 (DerivedAge.txt), which the fonts of
// many desktops do not hold yet.
constexpr CodePointRange kNewSinceUnicode11[] = {
    {0x0560, 0x0560}, {0x0588, 0x0588}, {0x05EF, 0x05EF}, {0x061D, 0x061D}, {0x07FD, 0x07FF},
    {0x0870, 0x088E}, {0x0890, 0x0891}, {0x0898, 0x089F}, {0x08B5, 0x08B5}, {0x08BE, 0x08D3},
    {0x09FE, 0x09FE}, {0x0A76, 0x0A76}, {0x0B55, 0x0B55}, {0x0C04, 0x0C04}, {0x0C3C, 0x0C3C},
    {0x0C5D, 0x0C5D}, {0x0C77, 0x0C77}, {0x0C84, 0x0C84}, {0x0CDD, 0x0CDD}, {0x0CF3, 0x0CF3},
    {0x0D04, 0x0D04}, {0x0D81, 0x0D81}, {0x0E86, 0x0E86}, {0x0E89, 0x0E89}, {0x0E8C, 0x0E8C},
    {0x0E8E, 0x0E93}, {0x0E98, 0x0E98}, {0x0EA0, 0x0EA0}, {0x0EA8, 0x0EA9}, {0x0EAC, 0x0EAC},
    {0x0EBA, 0x0EBA}, {0x0ECE, 0x0ECE}, {0x170D, 0x170D}, {0x1715, 0x1715}, {0x171F, 0x171F},
    {0x180F, 0x180F}, {0x1878, 0x1878}, {0x1ABF, 0x1ACE}, {0x1B4C, 0x1B4C}, {0x1B7D, 0x1B7E},
    {0x1C90, 0x1CBA}, {0x1CBD, 0x1CBF}, {0x1CFA, 0x1CFA}, {0x1DFA, 0x1DFA}, {0x20C0, 0x20C0},
    {0x2B97, 0x2B97}, {0x2BBA, 0x2BBC}, {0x2BC9, 0x2BC9}, {0x2BD3, 0x2BEB}, {0x2BF0, 0x2BFF},
    {0x2C2F, 0x2C2F}, {0x2C5F, 0x2C5F}, {0x2E4A, 0x2E5D}, {0x312F, 0x312F}, {0x31BB, 0x31BF},
    {0x32FF, 0x32FF}, {0x4DB6, 0x4DBF}, {0x9FEB, 0x9FFF}, {0xA7AF, 0xA7AF}, {0xA7B8, 0xA7CA},
    {0xA7D0, 0xA7D1}, {0xA7D3, 0xA7D3}, {0xA7D5, 0xA7D9}, {0xA7F2, 0xA7F6}, {0xA82C, 0xA82C},
    {0xA8FE, 0xA8FF}, {0xAB66, 0xAB6B}, {0xFBC2, 0xFBC2}, {0xFD40, 0xFD4F}, {0xFDCF, 0xFDCF},
    {0xFDFE, 0xFDFF},
};

// The scripts in widespread modern use, in Unicode's own classification (UAX #31, the
// recommended scripts), with the characters common to all scripts and the marks they inherit.
bool InCommonUse(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Arabic:
    case QChar::Script_Armenian:
    case QChar::Script_Bengali:
    case QChar::Script_Bopomofo:
    case QChar::Script_Cyrillic:
    case QChar::Script_Devanagari:
    case QChar::Script_Ethiopic:
    case QChar::Script_Georgian:
    case QChar::Script_Greek:
    case QChar::Script_Gujarati:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Hangul:
    case QChar::Script_Han:
    case QChar::Script_Hebrew:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Kannada:
    case QChar::Script_Khmer:
    case QChar::Script_Lao:
    case QChar::Script_Latin:
    case QChar::Script_Malayalam:
    case QChar::Script_Myanmar:
    case QChar::Script_Oriya:
    case QChar::Script_Sinhala:
    case QChar::Script_Tamil:
    case QChar::Script_Telugu:
    case QChar::Script_Thaana:
    case QChar::Script_Thai:
    case QChar::Script_Tibetan:
        return true;
    default:
        return false;
    }
}

} // namespace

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
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? GraphemeBreak::LV : GraphemeBreak::LVT;
    // Grapheme_Extend (nonspacing and enclosing marks and Other_Grapheme_Extend), and the skin-tone
    // modifiers.
    const QChar::Category category = QChar::category(c);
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
    const B current = GraphemeBreakOf(c);
    const B previous = mPrevious;
    const bool started = mStarted;
    const int regionalIndicators = mRegionalIndicators;
    const EmojiSequence sequence = mEmojiSequence;

    mStarted = true;
    mPrevious = current;
    mRegionalIndicators = current == B::RegionalIndicator ? regionalIndicators + 1 : 0;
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
    if (sequence == EmojiSequence::Joiner && previous == B::ZWJ && IsExtendedPictographic(c))
        return false;
    if (previous == B::RegionalIndicator && current == B::RegionalIndicator)
        return regionalIndicators % 2 == 0;
    return true;
}

bool IsRareCharacter(char32_t c)
{
    // Emoji are counted as emoji: the colour font holds them.
    if (IsExtendedPictographic(c) || IsRegionalIndicator(c) || IsEmojiModifier(c) || IsTagCharacter(c))
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
        return true;
    case QChar::Other_Surrogate:
        return false;
    default:
        break;
    }
    return c > 0xFFFF || InRanges(kNewSinceUnicode11, c) || !InCommonUse(QChar::script(c));
}
