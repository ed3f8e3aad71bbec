#pragma once

#include <QString>
#include <QStringView>

#include <span>

// Whether the window can lay texts out and paint them within its time budget (a quarter of a
// second for anything the event loop does). The limits of an input bound its total size, not
// the cost of laying it out, which some texts raise far beyond what their size suggests. Such
// a text is not changed to fit: the program refuses it, or ends the run, and says why.
//
// Each bound follows what costs in Qt 6.4 and HarfBuzz 6.0 (measured with Debian's packages and
// the README's fonts, offscreen and on an X server), however the text spells it, and counts in
// the unit its status names. None is reached by real text in any script: long real prose of every
// script (the Universal Declaration of Human Rights in some 500 languages) passes them all.
//
// One action lays several texts out at once: loading a preset fills every field, and an answer
// goes into the results area while its metadata goes into the inputs. So the bounds that count
// over a whole text count over everything the action lays out, and the single-line fields of one
// action count together, since each lays its whole text out at every paint:
//
// - A run of combining marks. The shaper attaches each mark to the character before the run,
//   looking back over the marks before it, in a time that grows with the square of the run: 3,000
//   marks take a tenth of a second, 32,000 several seconds. It looks through invisible characters
//   (a word joiner, a soft hyphen, a ZWJ, any format character) as if they were not there, so they
//   do not end a run; only a character that starts a new base does. The bound takes its number from
//   Unicode's Stream-Safe Text Format (UAX #15: at most 30 non-starters in a row) but counts more
//   than that format does: marks of combining class 0 as well, and across invisible characters,
//   the combining grapheme joiner (U+034F) that the format puts into longer runs included, since
//   the shaper attaches all of them. Real text stays far below it.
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
//   grows with its length and with how costly it is to shape, break and find fonts for: an area
//   that shows a long answer lays out its first and its last paragraph, and two paragraphs of
//   32,768 characters of Tibetan, Japanese or Hangul jamo took a quarter to nearly half a second.
//   The longest line in the real text of any script that Debian ships is 4,735 characters. In an
//   area, line feeds, carriage returns and U+2029 end a paragraph (line separators, U+2028, do
//   not); a single-line field lays its whole text out as one line, whatever it holds, and the
//   single-line fields of one action count together, as one line.
//
// - Characters slow to shape. A character that its font lacks costs a search through the
//   desktop's fonts, in the order fontconfig sorts them, each time it is laid out; most scripts'
//   fonts come early in that order, or Qt knows to look for them first, and even those found late
//   (Vai, Tai Viet: a paragraph of 6,144 takes about what one of Latin with marks takes twice over)
//   stay within the budget at the paragraph's length. What costs more is counted: a code point
//   that no installed font holds (AnyFontHolds: Qt searches every font, every time: paragraphs of
//   6,144 took up to 0.3 s as an answer), a mark of one script on a base of another (Qt looks for
//   a font for each mark apart: Thaana vowel signs on blanks), and the letters of the two scripts
//   whose fonts shape slowest (Grantha's and Javanese's, four to six and twice as slow per letter
//   as code points that no font holds), with the marks and invisible characters that go into
//   their shaping (accents and non-joiners between Grantha letters took a third to half a
//   second). A paragraph holds fewer of these: at the bound, a paragraph of Grantha conjuncts
//   shown first and last in an answer takes a quarter of a second less a few hundredths, the
//   costliest text the checks let in; the longest real paragraph of such a script holds 1,497 (a
//   Grantha one, of 1,703 code points).
//
// - Many paragraphs. Qt builds a block for each paragraph when a text goes in, some microseconds
//   each, laid out or not: an answer of 65,536 one-letter lines took a fifth of a second. A song
//   has a few hundred lines at most.
//
// - Colour emoji. Every picture the colour font draws is decoded again at each shaping and each
//   paint (a tenth to a half of a millisecond each), whatever the blanks around it. An area lays
//   out the paragraphs it shows and those of its last page, and a page holds many short
//   paragraphs, so the bound counts the emoji of everything one action lays out, one per picture
//   the window draws (CountEmoji); the single-line fields, which draw theirs at every paint, hold
//   fewer together.
//
// - Many changes of script or direction. Qt shapes each stretch of one script and one direction
//   apart, at a cost of its own (a hundredth of a millisecond, more for scripts whose fonts lie
//   far down the fallback list): letters of two scripts in turn, or letters and control
//   characters, took three seconds in a long answer. The bound counts the changes over everything
//   one action lays out: mixed lyrics change script a few times a line.

// The most combining marks in a row, the number of non-starters that Unicode's Stream-Safe Text
// Format allows in a row (it counts fewer: see above).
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
// and the paint around them; so do the single-line fields of one action together.
inline constexpr qsizetype kMaxParagraphLength = 6144;
// Characters slow to shape in one paragraph: the longest real paragraph of a script slow to shape
// holds 1,497 of them.
inline constexpr qsizetype kMaxSlowCharactersInAParagraph = 1536;
// ... and in the single-line fields of one action together, which shape their whole text again at
// each paint: a title or a genre in such a script has a few hundred.
inline constexpr qsizetype kMaxSlowCharactersInLineFields = 512;
// Paragraphs in what one action lays out (a carriage return and line feed make one break): no
// song or description has a hundredth of them, and at this bound Qt builds the blocks of an
// answer in a tenth of the budget.
inline constexpr qsizetype kMaxParagraphs = 16384;
// No lyric or description has this many emoji. At this bound the costliest emoji lay out and paint
// in well under a quarter of a second.
inline constexpr qsizetype kMaxEmoji = 200;
// Emoji in the single-line fields of one action together: a name, a genre or a mood holds a few.
inline constexpr qsizetype kMaxEmojiInLineFields = 100;
// Changes of script or direction, and control characters, over what one action lays out
// (ShapingRuns in the check): mixed lyrics have a few a line.
inline constexpr qsizetype kMaxShapingRuns = 2048;

enum class TextLayoutProblem {
    None,
    CombiningMarks,   // more than kMaxCombiningMarksInARow combining marks in a row
    Cluster,          // a character cluster of more than kMaxCodePointsInACluster code points
    Syllable,         // more than kMaxLettersInASyllable letters joined into one syllable
    Paragraph,        // a paragraph of more than kMaxParagraphLength characters (code points)
    SlowParagraph,    // a paragraph of more than kMaxSlowCharactersInAParagraph characters slow to shape
    Paragraphs,       // more than kMaxParagraphs paragraphs
    Emoji,            // more than kMaxEmoji emoji, as the window draws them
    ShapingRuns,      // more than kMaxShapingRuns changes of script or direction
    LineFieldsLength, // single-line fields of more than kMaxParagraphLength characters together
    LineFieldsSlow,   // ... of more than kMaxSlowCharactersInLineFields characters slow to shape
    LineFieldsEmoji,  // ... of more than kMaxEmojiInLineFields emoji
};

// Whether a problem is one of everything an action lays out together (the emoji, the paragraphs,
// the changes of script, the single-line fields together), rather than of one text.
bool TextLayoutProblemSpansTexts(TextLayoutProblem problem);

struct TextLayoutCheck
{
    TextLayoutProblem problem = TextLayoutProblem::None;
    // Which of the texts laid out together goes past the bound (0 for a text checked alone), or -1.
    qsizetype text = -1;
    // The code unit of that text where it goes past the bound (the first character over it), or -1.
    qsizetype position = -1;

    bool fits() const { return problem == TextLayoutProblem::None; }
};

// How the control lays the text out.
enum class TextLayoutLines {
    Paragraphs, // a multi-line area: a paragraph ends at each line feed, carriage return or U+2029
    OneLine,    // a single-line field: the whole text is one line
};

// One text of those that an action lays out at once, and how its control lays it out.
struct LaidOutText
{
    QStringView text;
    TextLayoutLines lines = TextLayoutLines::Paragraphs;
};

// Checks the texts that one action lays out at once (a preset's fields, an answer and the values
// copied from it) in one pass, in a time that grows only with their length, whatever their
// script.
TextLayoutCheck CheckTextLayouts(std::span<const LaidOutText> texts);

// Checks one text that an action lays out alone.
TextLayoutCheck CheckTextLayout(QStringView text, TextLayoutLines lines = TextLayoutLines::Paragraphs);

// What the texts hold, for a status line: "more than 30 combining marks in a row", "a character of
// more than 32 joined code points", "a syllable of more than 32 joined letters", "a paragraph of
// more than 6144 characters", "a paragraph of more than 1536 characters slow to shape", "more than
// 16384 paragraphs", "more than 200 emoji", "more than 2048 changes of script or direction", "more
// than 6144 characters in single-line fields", "more than 512 characters slow to shape in
// single-line fields", "more than 100 emoji in single-line fields". Empty for None.
QString TextLayoutProblemText(TextLayoutProblem problem);

// The emoji of a text as the window draws them: one for each picture the colour font draws, or
// that a text font draws in its place (DejaVu holds ❤, ♀ and ♂ and many faces), so never fewer
// than the colour font draws on any desktop:
// - a flag (a pair of regional indicators, one alone too), a keycap, or a black flag with the tags
//   of a region and the cancel tag, is one;
// - a character shown as emoji by default is one, with its skin tone; one shown as text by default
//   (♥, ☺, ✈) is one only when U+FE0F asks for the emoji form that Unicode lists for it
//   (emoji-variation-sequences.txt), or a skin tone follows it; U+FE0E asks for text where Unicode
//   lists that form; other symbols (♪, ★, ©, a digit) are none, whatever follows them;
// - an emoji ZWJ sequence is one picture when Unicode recommends it to fonts whole, skin tones
//   included (a family, a kiss, a profession) and it joins only characters shown as emoji by
//   default; a character shown as text by default (♀, ♂, ❤, ⚕) comes from a text font and breaks
//   the sequence where it stands, and every other piece is drawn, and counted, emoji by emoji;
// - a skin-tone modifier that no emoji takes is a swatch of its own, and a tag character outside a
//   black flag's tag sequence costs as much as an emoji and counts as one.
qsizetype CountEmoji(QStringView text);
