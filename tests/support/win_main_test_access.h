/*
 * Gives tests access to winMain members beyond its public interface. A WinMainTestAccess built on
 * a window forwards each call to the member of the same name and hands the result back unchanged.
 * State accessors return references, so a test can both read and set generation state between
 * calls. Handlers are exposed as static member pointers, so a test can name them without calling
 * them.
 */
#pragma once

// What tests reach of the main window beyond its public face: its generation state and the
// private methods they drive, each under the name of the member it reaches. A value made
// from the window on the spot:
//
//   WinMainTestAccess inside(w);
//   inside.mActiveFormat() = QStringLiteral("MiniMax"); // the state, by reference
//   inside.SetStatus(QStringLiteral("before"));
//
// A test presses a button by clicking it; the handlers are here only as member pointers, for
// the test that takes each binding apart and makes it again. Only what tests use is here.

#include "main_window/win_main.h"

class WinMainTestAccess
{
public:
    // Only a raw pointer is kept: the window is neither owned nor copied, so it must outlive this
    // accessor.
    explicit WinMainTestAccess(class winMain *window) : w(window) {}

    // ---- Generation state ----
    QString &mAccumulatedResponse() const { return w->mAccumulatedResponse; }
    // These accessors are const but return non-const references, because constness applies to the
    // stored pointer, not to the window. A write through one changes the window's member directly.
    QString &mActiveFormat() const { return w->mActiveFormat; }
    qint64 &mContinuationAttempts() const { return w->mContinuationAttempts; }
    QString &mRateLimitProvider() const { return w->mRateLimitProvider; }
    qint64 &mRateLimitRetries() const { return w->mRateLimitRetries; }
    // A QPointer becomes null when its QTimer is destroyed, so a test can tell whether a retry
    // timer still exists and can also replace it.
    QPointer<QTimer> &mRateLimitTimer() const { return w->mRateLimitTimer; }
    QStringList &mStructureSequence() const { return w->mStructureSequence; }

    // ---- Status line, style area, preset dialogs ----
    void SetStatus(const QString &text) const { w->SetStatus(text); }
    bool ClearExampleStyleText() const { return w->ClearExampleStyleText(); }
    void PromptLoadPresets() const { w->PromptLoadPresets(); }
    void PromptSavePresets() const { w->PromptSavePresets(); }
    // Static, forwarding to a static member of winMain, so it can be called without a window.
    static std::optional<QString> GetSettingsFile() { return winMain::GetSettingsFile(); }

    // ---- Prompt composition ----
    SongInputs GatherSongInputs() const { return w->GatherSongInputs(); }
    void PopulateStructureSequence(qint64 verseCount) const { w->PopulateStructureSequence(verseCount); }
    qint64 DetermineVerseCount() const { return w->DetermineVerseCount(); }
    QString ResolveTempoValue() const { return w->ResolveTempoValue(); }
    QString ResolveVocalChoice() const { return w->ResolveVocalChoice(); }
    QString FormatBracketValue(const QString &label, const QString &value) const
    {
        return w->FormatBracketValue(label, value);
    }
    // Each builder runs on the window's current inputs, so a test sets its inputs first and then
    // compares the returned prompt.
    QString BuildGroqPrompt() const { return w->BuildGroqPrompt(); }
    bool UserAllowsNeon() const { return w->UserAllowsNeon(); }
    QString LoadCompactSunoGuideText() const { return w->LoadCompactSunoGuideText(); }
    QString BuildMiniMaxPrompt() const { return w->BuildMiniMaxPrompt(); }
    QString BuildTagsOnlyTemplate() const { return w->BuildTagsOnlyTemplate(); }
    QString LoadSunoGuideText() const { return w->LoadSunoGuideText(); }

    // ---- Answer processing ----
    qint64 ZozadoDividerIndex(const QString &text) const { return w->ZozadoDividerIndex(text); }
    QString ExtractMetadataBlock(const QString &text) const { return w->ExtractMetadataBlock(text); }
    QString ExtractZozadoSection(const QString &text) const { return w->ExtractZozadoSection(text); }
    QString MetadataLineValue(const QString &text, const QString &key) const
    {
        return w->MetadataLineValue(text, key);
    }
    QString NormalizeFormattedResponse(const QString &answer) const
    {
        return w->NormalizeFormattedResponse(answer);
    }
    QString DetectIncompleteResponse(const QString &response) const
    {
        return w->DetectIncompleteResponse(response);
    }
    QStringList DetermineMissingSections(const QString &response) const
    {
        return w->DetermineMissingSections(response);
    }
    bool ContinuationChunkReentersMetadata(const QString &chunk) const
    {
        return w->ContinuationChunkReentersMetadata(chunk);
    }
    bool ContinuationChunkRestartsZozado(const QString &chunk) const
    {
        return w->ContinuationChunkRestartsZozado(chunk);
    }
    bool HasZozadoSectionStarted(const QString &answer) const { return w->HasZozadoSectionStarted(answer); }
    bool HasMeaningfulZozadoContent(const QString &answer) const
    {
        return w->HasMeaningfulZozadoContent(answer);
    }
    // The chunk and the flag are passed through as given; the result is whatever the window's
    // method returns for them.
    QString SanitizeIncomingChunk(const QString &reply, bool isContinuation) const
    {
        return w->SanitizeIncomingChunk(reply, isContinuation);
    }

    // ---- Generation control ----
    bool GenerationInProgress() const { return w->GenerationInProgress(); }
    void SetGenerationButtonsEnabled(bool enabled) const { w->SetGenerationButtonsEnabled(enabled); }
    void ApplyGeneratedMetadataToInputs(const QString &response) const
    {
        w->ApplyGeneratedMetadataToInputs(response);
    }
    void HandleProviderError(const QString &provider, qint64 httpStatus, const QString &content) const
    {
        w->HandleProviderError(provider, httpStatus, content);
    }
    void ScheduleRateLimitRetry(double delaySeconds, const QString &provider) const
    {
        w->ScheduleRateLimitRetry(delaySeconds, provider);
    }
    // The std::function is forwarded by reference, so the window runs the test's own step object
    // rather than a copy made here.
    void RunGenerationStep(const char *where, const std::function<void()> &step) const
    {
        w->RunGenerationStep(where, step);
    }
    // Static like GetSettingsFile, so it needs no window.
    static QString UnexpectedFailureStatus() { return winMain::UnexpectedFailureStatus(); }

    // ---- Control event handlers, as member pointers ----
    static constexpr auto Groq_ErrorReceived = &winMain::Groq_ErrorReceived;
    static constexpr auto Groq_ResponseReceived = &winMain::Groq_ResponseReceived;
    static constexpr auto btnSavePresets_Pressed = &winMain::btnSavePresets_Pressed;
    static constexpr auto btnLoadPresets_Pressed = &winMain::btnLoadPresets_Pressed;
    static constexpr auto btnCopy_Pressed = &winMain::btnCopy_Pressed;
    static constexpr auto btnSave_Pressed = &winMain::btnSave_Pressed;
    static constexpr auto btnGenerate_Pressed = &winMain::btnGenerate_Pressed;
    static constexpr auto btnTagsOnly_Pressed = &winMain::btnTagsOnly_Pressed;
    static constexpr auto btnGenre_Pressed = &winMain::btnGenre_Pressed;
    static constexpr auto btnMood_Pressed = &winMain::btnMood_Pressed;
    static constexpr auto btnStyle_Pressed = &winMain::btnStyle_Pressed;
    static constexpr auto btnClearZozado_Pressed = &winMain::btnClearZozado_Pressed;
    static constexpr auto btnGenerateMiniMax_Pressed = &winMain::btnGenerateMiniMax_Pressed;

private:
    // Never null when the constructor is given a live window; nothing here checks it.
    class winMain *w;
};
