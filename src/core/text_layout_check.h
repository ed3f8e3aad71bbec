#pragma once

#include <QString>
#include <QStringView>

// Whether the window can lay a text out and paint it within its time budget (a quarter of a
// second for anything the event loop does). The limits of an input bound its total size, not
// the cost of laying it out, which some texts raise far beyond what their size suggests. Such
// a text is not changed to fit: the program refuses it, or ends the run, and says why.
//
// Each bound follows what costs in Qt 6.4 and HarfBuzz 6.0 (measured with Debian's packages and
// the README's fonts, offscreen and on an X server), however the text spells it, and counts in
// the unit its status names. None is reached by real text in any script:
//
// - A run of combining marks. The shaper attaches each mark to the character before the run,
//   looking back over the marks before it, in a time that grows with the square of the run: 3,000
//   marks take a tenth of a second, 32,000 several seconds. It looks through invisible characters
//   (a word joiner, a soft hyphen, a ZWJ, any format character) as if they were not there, so they
//   do not end a run; only a character that starts a new base does. Unicode's Stream-Safe Text
//   Format (UAX #15) never needs more than 30 combining marks in a row.
//
// - One huge character cluster, however it is built (Hangul jamo, emoji joined by ZWJ, prepended
//   marks): Qt cannot break a line inside it. The longest real clusters (emoji sequences, a letter
//   with its marks) have a dozen code points at most.
//
// - A long syllable. The shapers of the scripts that build syllables (Indic, Khmer, Myanmar and
//   the universal one) take letters joined by a virama, a coeng or another joiner of combining
//   class 9 as one syllable, of any length, and reorder it as a whole: Khmer KA followed by COENG +
//   KA through a long paragraph takes half a second, though Qt's clusters stay short. Real words
//   join 6 letters at most.
//
// - A long paragraph. Qt lays a paragraph out whole, however little of it shows, in a time that
//   grows with its length and with how costly its script is to shape, break and find fonts for: an
//   area that shows a long answer lays out its first and its last paragraph, and two paragraphs of
//   32,768 characters of Tibetan, Japanese or Hangul jamo took a quarter to nearly half a second;
//   Tibetan, the costliest script to shape, still took 140 to 250 ms in paragraphs of 8,192.
//   The longest line in the real text of any script that Debian ships is 4,735 characters. In an
//   area, line feeds, carriage returns and U+2029 end a paragraph (line separators, U+2028, do
//   not); a single-line field lays its whole text out as one line, whatever it holds.
//
// - Many paragraphs. Qt builds a block for each paragraph when a text goes in, some microseconds
//   each, laid out or not: an answer of 65,536 one-letter lines took a fifth of a second. A song
//   has a few hundred lines at most; an answer of the longest accepted length would need lines of
//   eight characters on average to reach the bound.
//
// - Colour emoji. Every picture the colour font draws is decoded again at each shaping and each
//   paint (a tenth to a half of a millisecond each), whatever the blanks around it. An area lays
//   out the paragraphs it shows and those of its last page, and a page holds many short
//   paragraphs, so the bound counts the emoji of the whole text, as a reader sees them: one per
//   picture (a flag, a family or a kiss with its skin tones is one; a text symbol such as ♪ or ★
//   that no variation selector asks to show as emoji is none; skin-tone modifiers piled on one
//   emoji are each a picture of their own). Tag characters, which only the colour font holds, count
//   as emoji too, but for the few that spell a flag after it.
//
// - Rare characters. For a character its font lacks, Qt looks through the fonts of the desktop,
//   one after another, each time the character is laid out: up to a few hundred fonts, some tens
//   of microseconds a character. A character that no font holds (a private-use or unassigned code
//   point) costs the whole search; one of a script in limited or historic use, a rare ideograph
//   outside the first plane or a character new to Unicode is found late, if at all. So is a mark
//   of one script on a base of another (a Thaana vowel sign on blanks from several fonts took a
//   third of a second in a long answer): it counts as a rare character. The bound
//   counts them over the whole text, like emoji; a song in such a script stays well within it.
//   Some of their fonts take, besides, a time that grows with the square of a paragraph's length
//   to shape (Grantha: 4,096 letters in one paragraph took half a second, in paragraphs of 256 a
//   tenth), so a paragraph holds fewer. A paragraph's emoji and rare characters cost together
//   (each picture with a skin tone is decoded from the colour font's images whenever its paragraph
//   is shaped, about half a millisecond, and the fonts change at each one), so they are counted
//   together: a lyric line or a description paragraph holds far fewer. A single-line field holds
//   fewer still: Qt shapes its whole text again at every paint of the field (each blink of the
//   cursor, each step of a selection), where an area shapes a paragraph once per change, and a
//   field of 200 emoji with skin tones took a fifth of a second to fill and paint.
//
// - Many changes of script or direction. Qt shapes each stretch of one script and one direction
//   apart, at a cost of its own (a hundredth of a millisecond, more for scripts whose fonts lie
//   far down the fallback list): letters of two scripts in turn, or letters and control
//   characters, took three seconds in a long answer. The bound counts the changes over the whole
//   text: mixed lyrics change script a few times a line.

// Unicode's Stream-Safe Text Format: no real text has a longer run of combining marks.
inline constexpr qsizetype kMaxCombiningMarksInARow = 30;
// A letter with the most marks, with room to spare: no real character cluster is longer.
inline constexpr qsizetype kMaxCodePointsInACluster = 32;
// The most letters that viramas and coengs may join into one syllable. Words join 6 at most, in
// every script of the texts Debian ships (dictionaries, translations, word lists), but a hum
// written with a virama ("ம்ம்ம்ம்...") joins as many as it is long; syllables of this many letters
// still shape in a fraction of the budget.
inline constexpr qsizetype kMaxLettersInASyllable = 32;
// No lyric line or description paragraph is this long. At this bound the paragraphs an area lays
// out at once, in the costliest scripts, take well under a quarter of a second with the checks
// and the paint around them.
inline constexpr qsizetype kMaxParagraphLength = 6144;
// Paragraphs in a text (a carriage return and line feed make one break): no song or description
// has a hundredth of them, and at this bound Qt builds the blocks of an answer in a tenth of the
// budget.
inline constexpr qsizetype kMaxParagraphs = 16384;
// No lyric or description has this many emoji. At this bound the costliest emoji lay out and paint
// in well under a quarter of a second.
inline constexpr qsizetype kMaxEmoji = 200;
// Rare characters (IsRareCharacter): a whole song in a script in limited use has fewer. At this
// bound, characters that no font holds lay out and paint in well under a quarter of a second.
inline constexpr qsizetype kMaxRareCharacters = 4096;
// Emoji and rare characters in one paragraph: a lyric line or a description paragraph has far
// fewer, and a line of the 193 flags of the United Nations fits.
inline constexpr qsizetype kMaxCostlyCharactersInAParagraph = 256;
// Emoji and rare characters in a single-line field, which shapes its whole text again at each
// paint: a name, a genre or a mood holds a few.
inline constexpr qsizetype kMaxCostlyCharactersInALine = 100;
// Changes of script or direction, and control characters, over the whole text (ShapingRuns in
// the check): mixed lyrics have a few a line.
inline constexpr qsizetype kMaxShapingRuns = 2048;

enum class TextLayoutProblem {
    None,
    CombiningMarks,  // more than kMaxCombiningMarksInARow combining marks in a row
    Cluster,         // a character cluster of more than kMaxCodePointsInACluster code points
    Syllable,        // more than kMaxLettersInASyllable letters joined into one syllable
    Emoji,           // more than kMaxEmoji emoji, as a reader counts them
    Paragraph,       // a paragraph of more than kMaxParagraphLength characters (code points)
    Paragraphs,      // more than kMaxParagraphs paragraphs
    RareCharacters,  // more than kMaxRareCharacters rare characters
    CostlyParagraph, // more than kMaxCostlyCharactersInAParagraph emoji and rare characters in one paragraph
    CostlyLine,      // more than kMaxCostlyCharactersInALine of them in a single-line field
    ShapingRuns,     // more than kMaxShapingRuns changes of script or direction
};

struct TextLayoutCheck
{
    TextLayoutProblem problem = TextLayoutProblem::None;
    // The code unit where the text goes past the bound (the first character over it), or -1.
    qsizetype position = -1;

    bool fits() const { return problem == TextLayoutProblem::None; }
};

// How the control lays the text out.
enum class TextLayoutLines {
    Paragraphs, // a multi-line area: a paragraph ends at each line feed, carriage return or U+2029
    OneLine,    // a single-line field: the whole text is one line
};

// Checks the whole text in one pass, in a time that grows only with its length, whatever its
// script: what a single-line field lays out at once, and the most an area may have to lay out and
// paint for one change.
TextLayoutCheck CheckTextLayout(QStringView text, TextLayoutLines lines = TextLayoutLines::Paragraphs);

// What the text holds, for a status line: "more than 30 combining marks in a row", "a character
// of more than 32 joined code points", "a syllable of more than 32 joined letters", "more than 200
// emoji", "a paragraph of more than 6144 characters", "more than 16384 paragraphs", "more than 4096 rare
// characters", "a paragraph of more than 256 emoji and rare characters", "a line of more than 100 emoji
// and rare characters", "more than 2048 changes of script or
// direction". Empty for None.
QString TextLayoutProblemText(TextLayoutProblem problem);

// The emoji of a text as a reader counts them, as the check counts them.
qsizetype CountEmoji(QStringView text);
