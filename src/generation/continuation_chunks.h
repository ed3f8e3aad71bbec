#pragma once

#include <QStringView>

// Yes/no tests that decide how a continuation chunk joins the answer so far. Each is a pure
// function of its one text; letter case is ignored throughout.

// The trimmed chunk is not empty and holds a metadata key opening (any key of the layout but
// "[Name:"), the word "provided:" or a divider.
bool ContinuationChunkReentersMetadata(QStringView chunk);

// The trimmed chunk is not empty and holds "[Natural Voices:True]" or a divider.
bool ContinuationChunkRestartsZozado(QStringView chunk);

// The answer's Zozado section is not empty.
bool HasZozadoSectionStarted(QStringView answer);

// The answer's Zozado section holds a line that is not blank, not wholly in brackets and not wholly
// in parentheses.
bool HasMeaningfulZozadoContent(QStringView answer);
