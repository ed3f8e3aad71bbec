// The main window's prompt and answer-processing methods: each gathers what it needs from the
// window (the controls, mActiveFormat, mStructureSequence) and calls the core function of the
// same name, which does the work.
#include "main_window/win_main.h"

#include "generation/bracket_line.h"
#include "generation/chunk_sanitizer.h"
#include "generation/continuation_chunks.h"
#include "generation/master_guide.h"
#include "generation/prompt_builders.h"
#include "generation/prompt_inputs.h"
#include "generation/response_checks.h"
#include "generation/response_layout.h"
#include "generation/response_normalizer.h"
#include "ui/plain_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Reads every input control afresh on each call, so each wrapper below sees the window as it is at
// that moment; nothing is cached between calls.
SongInputs winMain::GatherSongInputs() const
{
    SongInputs in;
    in.songName = txtSongName()->text();
    in.author = txtAuthor()->text();
    in.genre = txtGenre()->text();
    in.mood = txtMood()->text();
    in.atmosphere = txtAtmosphere()->text();
    in.tempo = txtTempo()->text();
    in.verseCount = txtVerseCount()->text();
    // Both the vocal popup's row index and its shown text go along, and the core functions choose
    // which to use.
    in.vocalRow = popVocal()->currentIndex();
    in.vocalText = popVocal()->currentText();
    in.style = ExactPlainText(txtStyle());
    in.trackDescription = ExactPlainText(txtTrackDescription());
    in.minimumLines = popMinimumLines()->currentText();
    in.persona = txtPersona()->text();
    in.intro = ckbIntro()->isChecked();
    in.preChorus = ckbPreChorus()->isChecked();
    in.chorus = ckbChorus()->isChecked();
    in.bridge = ckbBridge()->isChecked();
    in.outro = ckbOutro()->isChecked();
    // mActiveFormat is window state rather than a control, and is copied in with the rest.
    in.activeFormat = mActiveFormat;
    return in;
}

// The leading :: selects the free function, since name lookup inside the class would find this
// member first. The result lands in mStructureSequence, which the prompt builders,
// DetectIncompleteResponse and DetermineMissingSections read as they find it.
void winMain::PopulateStructureSequence(qint64 verseCount)
{
    ::PopulateStructureSequence(GatherSongInputs(), verseCount, mStructureSequence);
}

qint64 winMain::DetermineVerseCount() const
{
    return ::DetermineVerseCount(GatherSongInputs());
}

QString winMain::ResolveTempoValue() const
{
    return ::ResolveTempoValue(GatherSongInputs());
}

QString winMain::ResolveVocalChoice() const
{
    return ::ResolveVocalChoice(GatherSongInputs());
}

QString winMain::FormatBracketValue(const QString &label, const QString &value) const
{
    return ::FormatBracketValue(label, value);
}

QString winMain::BuildGroqPrompt()
{
    return ::BuildGroqPrompt(GatherSongInputs(), mStructureSequence);
}

bool winMain::UserAllowsNeon() const
{
    return ::UserAllowsNeon(GatherSongInputs());
}

QString winMain::LoadCompactSunoGuideText() const
{
    return ::LoadCompactSunoGuideText();
}

QString winMain::BuildMiniMaxPrompt()
{
    return ::BuildMiniMaxPrompt(GatherSongInputs(), mStructureSequence);
}

QString winMain::BuildTagsOnlyTemplate()
{
    return ::BuildTagsOnlyTemplate(GatherSongInputs(), mStructureSequence);
}

QString winMain::LoadSunoGuideText() const
{
    return ::LoadSunoGuideText();
}

// This helper and the other text-only ones here pass their arguments straight through and take
// nothing from the window.
qint64 winMain::ZozadoDividerIndex(const QString &text) const
{
    return ::ZozadoDividerIndex(text);
}

QString winMain::ExtractMetadataBlock(const QString &text) const
{
    return ::ExtractMetadataBlock(text);
}

QString winMain::ExtractZozadoSection(const QString &text) const
{
    return ::ExtractZozadoSection(text);
}

QString winMain::MetadataLineValue(const QString &text, const QString &key) const
{
    return ::MetadataLineValue(text, key);
}

// The response helpers from here on add mActiveFormat and, where the core needs it,
// mStructureSequence to the text they are given.
QString winMain::NormalizeFormattedResponse(const QString &answer) const
{
    return ::NormalizeFormattedResponse(answer, mActiveFormat);
}

QString winMain::DetectIncompleteResponse(const QString &response) const
{
    return ::DetectIncompleteResponse(response, mActiveFormat, mStructureSequence);
}

QStringList winMain::DetermineMissingSections(const QString &response) const
{
    return ::DetermineMissingSections(response, mStructureSequence);
}

bool winMain::ContinuationChunkReentersMetadata(const QString &chunk) const
{
    return ::ContinuationChunkReentersMetadata(chunk);
}

bool winMain::ContinuationChunkRestartsZozado(const QString &chunk) const
{
    return ::ContinuationChunkRestartsZozado(chunk);
}

bool winMain::HasZozadoSectionStarted(const QString &answer) const
{
    return ::HasZozadoSectionStarted(answer);
}

bool winMain::HasMeaningfulZozadoContent(const QString &answer) const
{
    return ::HasMeaningfulZozadoContent(answer);
}

// isContinuation is passed through unchanged, together with mActiveFormat.
QString winMain::SanitizeIncomingChunk(const QString &reply, bool isContinuation) const
{
    return ::SanitizeIncomingChunk(reply, isContinuation, mActiveFormat);
}
