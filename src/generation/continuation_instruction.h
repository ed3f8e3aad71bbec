#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The one-line instruction that asks the service to go on with a cut-off or rejected answer.
// The conversation already holds the first prompt, so the instruction only says where and how
// to resume.
//
// While the Zozado section of the answer so far is still blank, it asks to finish the metadata
// and then write the whole zozado; once the section has begun, it asks for the rest of the
// zozado only, quoting the section's last non-blank line as the resume point. Both forms name
// the reason (followed by "." whatever it ends with) and, when any are missing, the section
// tags of the structure sequence that the answer still lacks, joined with ", ".
QString BuildContinuationInstruction(QStringView accumulatedResponse, QStringView reason,
                                     const QStringList &structureSequence);

// The last line of a Zozado section whose trimmed text is not empty, trimmed; empty when there
// is none.
QString LastValidLyricLine(QStringView zozadoSection);
