#pragma once

#include "core/song_inputs.h"

#include <QStringList>

// The texts sent or shown before any answer exists. Each builder takes the snapshot first and
// refills `structureSequence` in place (the main window passes its own sequence), using the active
// format of the snapshot to choose the tags.

// The Suno-format prompt: rules, pre-filled metadata block, compact Suno guide.
QString BuildGroqPrompt(const SongInputs &in, QStringList &structureSequence);

// True when one of the ten text inputs holds "neon" in any letter case, also inside a longer word.
bool UserAllowsNeon(const SongInputs &in);

// The eight-line Suno tag summary that closes the Suno-format prompt.
QString LoadCompactSunoGuideText();

// The MiniMax-format prompt: ten rules and the metadata block, no guide and no persona.
QString BuildMiniMaxPrompt(const SongInputs &in, QStringList &structureSequence);

// The local fill-in template: metadata, Suno header lines, then one section tag per paragraph.
QString BuildTagsOnlyTemplate(const SongInputs &in, QStringList &structureSequence);
