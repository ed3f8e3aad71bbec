#pragma once

#include <functional>

// Whether some font of the desktop holds a code point. Qt looks through every font it knows for a
// character that none holds, each time the character is laid out, which makes such characters the
// costliest to lay out. The window layer tells the core how to find out (it asks fontconfig, where
// Qt finds its fonts) when the program starts; until then, and in programs without a window, every
// assigned code point outside the private-use areas counts as held. Code points below U+0370 (Latin,
// the control characters) always count as held.
using FontCoverage = std::function<bool(char32_t)>;

// Replaces how AnyFontHolds finds out; an empty function restores the default.
void SetFontCoverage(FontCoverage coverage);

bool AnyFontHolds(char32_t c);
