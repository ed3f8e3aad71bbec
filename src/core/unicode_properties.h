#pragma once

#include "core/unicode_tables.h"

#include <QStringView>

#include <array>
#include <cstddef>
#include <span>

// Character properties that the layout check needs and Qt 6.4 does not provide publicly, as
// Unicode 15.0 defines them. Their tables are in unicode_tables.h, which
// scripts/gen-unicode-tables.py writes from Unicode's data files (Debian's unicode-data package);
// the tests check that it still does. Qt's own character data (Unicode 14.0: categories, combining
// classes, scripts) supply the rest.

// The code point that starts at `at` in `text`: a surrogate pair joined, a lone surrogate as it
// stands. It takes two code units when it is above U+FFFF, else one.
char32_t CodePointAt(QStringView text, qsizetype at);

// A combining mark: general category Mark (nonspacing, spacing or enclosing).
bool IsCombiningMark(char32_t c);

// Unicode's Default_Ignorable_Code_Point: drawn as nothing, and skipped by the shaper when it looks
// back for the character that a mark attaches to.
bool IsDefaultIgnorable(char32_t c);

// A default-ignorable code point or a format character (general category Cf). Most draw nothing
// and the shaper looks through them; the few format characters that show (the prepended
// concatenation marks, such as U+0600 ARABIC NUMBER SIGN) are taken with them, which can only make
// a check that looks through these characters count longer runs.
bool IsInvisible(char32_t c);

// Unicode's Emoji property (emoji-data.txt).
bool IsEmoji(char32_t c);

// Whether emoji-variation-sequences.txt lists an emoji presentation sequence (c followed by U+FE0F).
bool HasEmojiPresentationSequence(char32_t c);

// Unicode's Extended_Pictographic property.
bool IsExtendedPictographic(char32_t c);

// Unicode's Emoji_Presentation property: shown as a colour emoji without a variation selector.
bool IsEmojiPresentation(char32_t c);

// Unicode's Emoji_Modifier_Base property: a skin-tone modifier after it makes one emoji with it.
bool IsEmojiModifierBase(char32_t c);

// A skin-tone modifier (Emoji_Modifier).
bool IsEmojiModifier(char32_t c);

// A regional indicator: two make a flag.
bool IsRegionalIndicator(char32_t c);

// A tag character (U+E0020..U+E007F): after a black flag, they spell a region's flag.
bool IsTagCharacter(char32_t c);

// Whether the code points, in order, with their ZWJs and skin-tone modifiers but without any U+FE0F,
// are one of the emoji ZWJ sequences that Unicode recommends to fonts (emoji-zwj-sequences.txt),
// the whole sequence with its skin tones.
bool IsRgiEmojiZwjSequence(std::span<const char32_t> sequence);

// The longest sequence, in code points, that IsRgiEmojiZwjSequence can accept.
inline constexpr std::size_t kLongestRgiEmojiZwjSequence = unicode_tables::kLongestRgiEmojiZwjSequence;

// Unicode's Grapheme_Cluster_Break property (UAX #29), which decides where a character cluster
// ends. Extended_Pictographic is asked apart.
enum class GraphemeBreak {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
};

GraphemeBreak GraphemeBreakOf(char32_t c);

// Finds the extended grapheme clusters of a text (UAX #29's rules, as Qt's layout applies
// them) one code point at a time, in constant time each: unlike QTextBoundaryFinder, it never
// looks at more of the text than the code point it is given.
class GraphemeClusters
{
public:
    // Whether a cluster boundary comes before `c`, the next code point of the text.
    bool BreaksBefore(char32_t c);

private:
    bool mStarted = false;
    GraphemeBreak mPrevious = GraphemeBreak::Other;
    // Regional indicators in a row, up to the previous code point.
    int mRegionalIndicators = 0;
    // Where the text stands in an emoji sequence (a pictographic character, extending code points,
    // then a ZWJ), which the next pictographic character joins.
    enum class EmojiSequence { None, Pictographic, Joiner } mEmojiSequence = EmojiSequence::None;
};
