#pragma once

#include <QString>
#include <QStringView>

// Whether the window can lay a text out and paint it within its time budget (a quarter of a
// second for anything the event loop does). The limits of an input bound its total size, not
// the cost of laying it out, which some texts raise far beyond what their size suggests. Such
// a text is not changed to fit: the program refuses it, or ends the run, and says why.
//
// Three kinds of text cost far more than their size (measured with Debian's Qt 6.4 and
// HarfBuzz 6.0, offscreen and on an X server):
//
// - A run of combining marks. Qt and HarfBuzz shape a run of marks (general category Mark,
//   whatever its canonical combining class) in a time that grows with the square of its length:
//   3,000 marks after one letter take a tenth of a second, 32,000 several seconds, and Qt shapes
//   again for the cursor and the selection. Unicode's Stream-Safe Text Format (UAX #15) never
//   needs more than 30 combining marks in a row, so no real text has more.
//
// - One huge character cluster, however it is built (runs of marks between joiners, Hangul jamo,
//   emoji joined by U+200D): Qt cannot break a line inside it, and 131,072 characters of one
//   cluster take twice as long as in clusters of a letter and 30 marks. The longest real
//   clusters (emoji sequences, a letter with its marks) have a dozen code points at most.
//
// - A long paragraph. Qt lays a paragraph out whole, however little of it shows, in a time that
//   grows with its length and with how costly its script is to shape and break: one paragraph of
//   131,072 characters takes a tenth of a second in Latin letters, twice that in Japanese or Thai
//   (whose word breaks come from a dictionary), and more with the checks around it. No lyric line
//   or description comes near 32,768 characters; line separators (U+2028) do not end a paragraph.
//
// - Colour emoji. Every emoji glyph is decoded from the font's pictures again at each shaping and
//   each paint (a tenth to a half of a millisecond each), whatever the blanks around it. An area
//   lays out the paragraphs it shows and those of its last page, and a page holds many short
//   paragraphs (lines of 40 flags each take a quarter of a second to show), so the bound counts
//   the emoji of the whole text, not of one paragraph.

// Unicode's Stream-Safe Text Format: no real text has a longer run of combining marks.
inline constexpr qsizetype kMaxCombiningMarksInARow = 30;
// A letter with the most marks, with room to spare: no real character cluster is longer.
inline constexpr qsizetype kMaxCodePointsInACluster = 32;
// No lyric line or description paragraph is this long. At this bound a paragraph of the costliest
// scripts lays out in well under a quarter of a second, with the checks and the paint around it.
inline constexpr qsizetype kMaxParagraphLength = 32768;
// No lyric or description has this many emoji. At this bound the costliest emoji (skin-tone
// modifiers piled on one another) lay out and paint in well under a quarter of a second.
inline constexpr qsizetype kMaxEmoji = 200;

enum class TextLayoutProblem {
    None,
    CombiningMarks, // more than kMaxCombiningMarksInARow combining marks in a row
    Cluster,        // a character cluster of more than kMaxCodePointsInACluster code points
    Emoji,          // more than kMaxEmoji emoji characters
    Paragraph,      // a paragraph of more than kMaxParagraphLength characters (code points)
};

struct TextLayoutCheck
{
    TextLayoutProblem problem = TextLayoutProblem::None;
    // The code unit where the text goes past the bound (the first character over it), or -1.
    qsizetype position = -1;

    bool fits() const { return problem == TextLayoutProblem::None; }
};

// Checks the whole text: what a single-line field lays out at once, and the most an area may
// have to lay out and paint for one change.
TextLayoutCheck CheckTextLayout(QStringView text);

// What the text holds, for a status line: "more than 30 combining marks in a row", "a character
// of more than 32 joined code points", "more than 200 emoji", "a paragraph of more than 32768
// characters". Empty for None.
QString TextLayoutProblemText(TextLayoutProblem problem);

// A combining mark: general category Mark (nonspacing, spacing or enclosing).
bool IsCombiningMark(char32_t c);

// Unicode's Extended_Pictographic property, which Qt 6.4 does not provide.
bool IsExtendedPictographic(char32_t c);

// A character drawn as (a part of) a colour emoji: a pictographic character, a regional
// indicator (two make a flag), a skin-tone modifier, or the keycap that turns "1" into an emoji.
bool IsEmojiCharacter(char32_t c);
