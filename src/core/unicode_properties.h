#pragma once

#include <QStringView>

#include <array>

// Character properties that the layout check needs and Qt 6.4 does not provide publicly, as
// Unicode 15.0 defines them (Debian's unicode-data package ships the files they come from; the
// tests compare each one with its file when it is installed). Qt's own character data (Unicode
// 14.0: categories, combining classes, scripts) supply the rest.

// The code point that starts at `at` in `text`: a surrogate pair joined, a lone surrogate as it
// stands. It takes two code units when it is above U+FFFF, else one.
char32_t CodePointAt(QStringView text, qsizetype at);

// A combining mark: general category Mark (nonspacing, spacing or enclosing).
bool IsCombiningMark(char32_t c);

// Unicode's Default_Ignorable_Code_Point: drawn as nothing, and skipped by the shaper when it looks
// back for the character that a mark attaches to.
bool IsDefaultIgnorable(char32_t c);

// A character that neither shows nor starts a new character for the shaper: a default-ignorable
// code point or a format character (general category Cf).
bool IsInvisible(char32_t c);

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

// The emoji that an emoji ZWJ sequence joins, in order, without the ZWJs, variation selectors and
// skin-tone modifiers, the rest zero. None joins more than four.
using EmojiSequenceCore = std::array<char32_t, 4>;

// Whether Unicode recommends fonts to draw the sequence as one picture (an RGI emoji ZWJ sequence:
// a family, a kiss, a couple with a heart, a profession, a gendered activity...), whatever the skin
// tones and variation selectors in it.
bool IsEmojiZwjSequence(const EmojiSequenceCore &core);

// A character that the fonts of a usual desktop hold rarely, or only in fonts far down the list
// that Qt searches for a character its font lacks, once for each time the character is laid out:
// a private-use or unassigned code point, a character outside the first plane but those that show
// as emoji by default (rare ideographs, historic scripts, symbols), a character of a script not in widespread
// modern use (Unicode's UAX #31), or one new since Unicode 11.0.
bool IsRareCharacter(char32_t c);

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
