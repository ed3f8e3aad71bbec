#pragma once

#include <QByteArray>
#include <QList>

// Qt 6.4 takes a font for a script that it shapes with OpenType (Syriac to Sinhala, Khmer and
// N'Ko) only when the font's GSUB table lists that script, although fontconfig and HarfBuzz take
// a GPOS table alone as support. When every font that has a script's letters lacks that, the first
// text of the script makes Qt open and refuse every installed font in turn (a second or more with
// two hundred fonts, printing "OpenType support missing" for each), and it then draws boxes.
// Debian's Noto Sans Thaana is such a font: it has GPOS and no GSUB. The program gives Qt a copy of
// each such font whose GSUB lists the script and shapes as before, under the font's own name, so
// that Qt takes it at the first try and draws the letters.

namespace ui {

// Finds, through fontconfig, the installed fonts that have letters of those scripts and whose GSUB
// does not list them, and registers the copies as application fonts, each in place of the font it
// copies. Returns how many it registered; it does so once in a process (later calls register
// nothing). Call it once the QGuiApplication exists and before any text of those scripts is laid
// out (the application object does).
int RegisterScriptFonts();

// The OpenType script tags that face `face` (0 for a single font) of the font data `font` lists in
// its GSUB table; empty when it has none or the data cannot be read.
QList<QByteArray> GsubScripts(const QByteArray &font, int face = 0);

// Face `face` of `font` as a single font whose GSUB lists the script tags `tags` as well: each added
// script uses what a shaper used for it before, the GSUB's default script (DFLT, else dflt, else
// latn) or, without one, no substitution at all; the other tables are copied as they are. Empty
// when the data cannot be read or the result would not fit the GSUB's 16-bit offsets.
QByteArray WithGsubScripts(const QByteArray &font, int face, const QList<QByteArray> &tags);

} // namespace ui
