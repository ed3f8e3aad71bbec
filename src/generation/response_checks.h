#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Checks of a song response. Each returns the empty text when the response passes, otherwise the
// message of the first rule that fails. The messages reach the status line and, as the reason of
// a continuation request, the service, so they are fixed texts.
//
// activeFormat is the window's active format ("MiniMax" in any letter case selects the MiniMax
// rules); structureSequence is the ordered list of section tags the last prompt asked for.

// The completeness check: emptiness, the 16 required tags, heading and divider, the metadata
// rules, the MiniMax tag rules, missing sections, balanced "[" / "]" and "**" markers.
QString DetectIncompleteResponse(QStringView response, QStringView activeFormat,
                                 const QStringList &structureSequence);

// The rules of the metadata block (the text before the divider).
QString ValidateMetadataBlock(QStringView response, QStringView activeFormat);

// MiniMax format only: every whole bracketed line of the Zozado section must be an allowed,
// unnumbered section tag with no ":". Any other format passes.
QString ValidateZozadoSectionTags(QStringView response, QStringView activeFormat);

// The tags of the structure sequence that the Zozado section holds fewer times than the sequence
// asks for, each repeated once per missing occurrence; all copies of one tag stand together, the
// tags in the order they first appear in the sequence. Without a Zozado section, the whole
// sequence.
QStringList DetermineMissingSections(QStringView response, const QStringList &structureSequence);
