#pragma once

#include "core/song_inputs.h"

#include <QStringList>

// The common reading of the inputs that every prompt builder shares. Each function takes the
// snapshot first; the main window's methods of the same names gather it and call these.

// Beyond this many verse blocks a structure sequence is not extended: the verse field never yields
// more than 4, and a runaway count must not exhaust memory.
inline constexpr qint64 kMaxVerseBlocks = 10000;

// Empties `sequence` and refills it with the section tags of the active format for `verseCount`
// verses and the ticked section boxes. A count below 1 still gives one verse block.
void PopulateStructureSequence(const SongInputs &in, qint64 verseCount, QStringList &sequence);

// The verse count from the verse field: at least 2; a value too large for 64 bits saturates.
qint64 DetermineVerseCount(const SongInputs &in);

// The trimmed tempo text, or "0" when the field is blank.
QString ResolveTempoValue(const SongInputs &in);

// The trimmed text of the selected vocal row, or "Male" when no row is selected or it is blank.
QString ResolveVocalChoice(const SongInputs &in);
