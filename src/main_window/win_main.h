#pragma once

#include "core/song_inputs.h"
#include "ui/shared_instance.h"

#include <QFileInfo>
#include <QJsonValue>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class DesktopCustomButton;
class DesktopRectangle;
class GeminiAPI;
class GroqAPI;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QAction;
class QuitMenuItem;

// The main window: the song-description inputs, the results area, the status line, the
// buttons and the two chat clients, all as named controls of its content widget, plus the
// generation state. One shared instance, reached through winMain(); closing it quits the
// program with exit code 0.
//
// Building a window runs, in order: the state's initial values, _Layout, CreateControls
// (_CreateControls0 then _CreateControls1), AddMenuHandlers, Event_Opening, then showing.
//
// Public: the controls, the menu entries, the preset and lyric-file loads and saves with the
// files they last used, and the limits of a run. Private: the generation state and every
// handler and step, since only the window's own controls, menus, timer and clients call them;
// tests reach those through WinMainTestAccess. The methods live beside this header, one
// win_main_*.cpp per part of the window.
//
// Inside this class the name winMain is the class itself: call the shared-instance accessor
// as ::winMain().
class winMain : public QMainWindow
{
    Q_OBJECT
public:
    // Builds a complete window. The program makes one only through ::winMain().
    winMain();
    ~winMain() override;

    // The window's own design-time content size.
    static QSize DesignContentSize() { return QSize(1058, 688); }

    // The style area's initial text, shown in grey until the user clicks into the area.
    static QString ExampleStyleText() { return ::ExampleStyleText(); }

    // ---- Control accessors, in creation order (win_main_accessors.cpp) ----
    // Each looks its instance up by name on every call; null only if the name were missing.
    DesktopRectangle *recInclude() const;
    QPlainTextEdit *txtZozadoResults() const;
    QLabel *lblZozadoResults() const;
    QLabel *lblStatus() const;
    GroqAPI *Groq() const;
    GeminiAPI *Gemini() const;
    QLabel *lblHeading() const;
    QLabel *lblZozadoResults1() const;
    QLineEdit *txtSongName() const;
    QLabel *lblAuthor() const;
    QLineEdit *txtAuthor() const;
    QLabel *lblGenre() const;
    QLineEdit *txtGenre() const;
    QLineEdit *txtMood() const;
    QLabel *lblAtmosphere() const;
    QLineEdit *txtAtmosphere() const;
    QLabel *lblTempo() const;
    QLineEdit *txtTempo() const;
    QLabel *lblBPM() const;
    QLabel *lblVerseCount() const;
    QLineEdit *txtVerseCount() const;
    QLabel *lblBPM1() const;
    QComboBox *popVocal() const;
    QLabel *lblMood() const;
    QLabel *lblStyle() const;
    QPlainTextEdit *txtStyle() const;
    QPlainTextEdit *txtTrackDescription() const;
    QLabel *lblTrackDescription() const;
    DesktopCustomButton *btnSavePresets() const;
    DesktopCustomButton *btnLoadPresets() const;
    DesktopCustomButton *btnCopy() const;
    DesktopCustomButton *btnSave() const;
    DesktopCustomButton *btnGenerate() const;
    DesktopCustomButton *btnTagsOnly() const;
    DesktopCustomButton *btnGenre() const;
    DesktopCustomButton *btnMood() const;
    DesktopCustomButton *btnStyle() const;
    QLabel *lblMinimumLines() const;
    QComboBox *popMinimumLines() const;
    QCheckBox *ckbBridge() const;
    QCheckBox *ckbOutro() const;
    QCheckBox *ckbChorus() const;
    QCheckBox *ckbIntro() const;
    QLabel *lblInclude() const;
    QCheckBox *ckbPreChorus() const;
    QLabel *lblPersona() const;
    QLineEdit *txtPersona() const;
    QLabel *lblZozado() const;
    DesktopCustomButton *btnClearZozado() const;
    DesktopCustomButton *btnGenerateMiniMax() const;

    // ---- Menu entries of the window's menu bar (win_main_menu.cpp) ----
    // Each finds the entry of its own name (a menu's own action for the three menus) in the
    // bar the window shows; null when the window has no menu bar. Help, Edit, File; each
    // menu first, then its entries from the last to the first.
    QAction *HelpMenu() const;
    QAction *HelpLicenseAgreement() const;
    QAction *HelpAbout() const;
    QAction *UntitledSeparator0() const;
    QAction *HelpHowtoUseSuno() const;
    QAction *HelpHowtoUseAILyricMetatagsMasterGuide() const;
    QAction *HelpUserDocumentation() const;
    QAction *EditMenu() const;
    QAction *EditClaerAll() const;
    QAction *UntitledSeparator() const;
    QAction *EditSelectAll() const;
    QAction *EditSeparator2() const;
    QAction *EditClear() const;
    QAction *EditPaste() const;
    QAction *EditCopy() const;
    QAction *EditCut() const;
    QAction *EditSeparator1() const;
    QAction *EditUndo() const;
    QAction *FileMenu() const;
    QuitMenuItem *FileQuit() const;
    QAction *FileSeparatorPresets() const;
    QAction *FileSavePresets() const;
    QAction *FileLoadPresets() const;

    // ---- Preset and lyric files (win_main_presets.cpp) ----
    // A file of none means the fallback settings file. `showStatus` gates the routine
    // messages only; failures are always shown.
    // Applies the present members in order (those before a failure stay applied); a complete
    // load makes the file mPresetFile.
    void LoadUserSettings(bool showStatus, const std::optional<QString> &file);
    // Writes the results text exactly; a complete save makes the file mLyricFile. None does nothing.
    void SaveLyricFile(const std::optional<QString> &file);
    // Writes the sixteen preset inputs; a complete save makes the target mPresetFile.
    void SaveUserSettings(bool showStatus, const std::optional<QString> &file);

    std::optional<QFileInfo> mLyricFile;  // the last saved lyric file, if any
    std::optional<QFileInfo> mPresetFile; // the last loaded or saved preset file, if any

    // ---- Limits of a generation run ----
    // At most kMaxContinuationRequests continuation requests and kMaxRateLimitRetries
    // rate-limit retries per run.
    static constexpr qint64 kMaxContinuationRequests = 8;
    static constexpr qint64 kMaxRateLimitRetries = 6;
    // A whole answer is well under 100 KB. A longer one ends the run with AnswerTooLongStatus():
    // shown in the results area it would hold up the window.
    static constexpr qsizetype kMaxAnswerLength = 128 * 1024;
    static QString AnswerTooLongStatus(const QString &provider)
    {
        return provider + QStringLiteral(" answer too long: over %1 characters. Generation stopped.")
                              .arg(kMaxAnswerLength);
    }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class WinMainTestAccess;

    // ---- Generation state ----
    QString mAccumulatedResponse;                   // the answer joined so far in this run
    QString mActiveFormat = QStringLiteral("Suno"); // "Suno" or "MiniMax"
    qint64 mContinuationAttempts = 0;
    QString mRateLimitProvider = QStringLiteral("Groq");
    qint64 mRateLimitRetries = 0;
    QPointer<QTimer> mRateLimitTimer; // the pending retry timer, if any
    QStringList mStructureSequence;   // refilled in place, never replaced

    // ---- Construction steps (win_main.cpp; the creation halves in win_main_layout0/1.cpp) ----
    void _Layout();
    void CreateControls();
    void _CreateControls0(); // the first 30 instances
    void _CreateControls1(); // the last 20 instances
    // Gives the genre, mood and style pickers the main-window fields they edit (win_main_pickers.cpp).
    void BindPickerFields();

    // ---- Opening and closing (win_main.cpp) ----
    void Event_Opening(); // shows the ready status
    void Event_Closing(); // quits the program with exit code 0

    // ---- Control event handlers, bound by the creation halves ----
    // The two Groq events and the three generate buttons: win_main_generation.cpp; the two
    // filters, the style area's mouse-down, COPY and Clear Zozado: win_main_filters.cpp; the
    // three picker buttons: win_main_pickers.cpp; the preset buttons and SAVE: win_main_presets.cpp.
    void Groq_ErrorReceived(GroqAPI *sender, const QString &url, qint64 httpStatus, const QString &body);
    void Groq_ResponseReceived(GroqAPI *sender, const QString &kind, const QJsonValue &data);
    void txtTempo_TextChanged(QLineEdit *field);
    void txtVerseCount_TextChanged(QLineEdit *field);
    bool txtStyle_MouseDown(QPlainTextEdit *area, qint64 x, qint64 y); // true consumes the press
    void btnSavePresets_Pressed(DesktopCustomButton *button);
    void btnLoadPresets_Pressed(DesktopCustomButton *button);
    void btnCopy_Pressed(DesktopCustomButton *button);
    void btnSave_Pressed(DesktopCustomButton *button);
    void btnGenerate_Pressed(DesktopCustomButton *button);
    void btnTagsOnly_Pressed(DesktopCustomButton *button);
    void btnGenre_Pressed(DesktopCustomButton *button);
    void btnMood_Pressed(DesktopCustomButton *button);
    void btnStyle_Pressed(DesktopCustomButton *button);
    void btnClearZozado_Pressed(DesktopCustomButton *button);
    void btnGenerateMiniMax_Pressed(DesktopCustomButton *button);

    // ---- Menu handlers (win_main_menu.cpp; About and licence in win_main_help_windows.cpp) ----
    void AddMenuHandlers();
    // The nine menu actions; each returns true when it ran to its end.
    bool _EditClaerAll_Action();
    bool _FileLoadPresets_Action();
    bool _FileQuit_Action();
    bool _FileSavePresets_Action();
    bool _HelpAbout_Action();
    bool _HelpHowtoUseAILyricMetatagsMasterGuide_Action();
    bool _HelpHowtoUseSuno_Action();
    bool _HelpLicenseAgreement_Action();
    bool _HelpUserDocumentation_Action();

    // ---- Preset dialogs and files (win_main_presets.cpp) ----
    // The File menu and the preset buttons call the dialogs.
    void PromptLoadPresets();
    void PromptSavePresets();
    // "Zerore Zozado Settings.json" in the Documents folder, or none without one.
    static std::optional<QString> GetSettingsFile();
    // The file a chosen preset name is written to (".json" appended unless it ends in ".json"
    // or ".preset"), or none when its folder does not exist.
    static std::optional<QString> NormalizePresetFile(const std::optional<QString> &file);

    // ---- Status line and style area (win_main.cpp) ----
    // Shows the text in lblStatus and writes it to the debug log.
    void SetStatus(const QString &text);
    // Empties the style area, in black, when it still holds the example style text
    // (letter case ignored); any other text and its colour stay. True when it emptied it.
    bool ClearExampleStyleText();

    // ---- Prompt composition (win_main_prompts.cpp) ----
    // Each reads the inputs from the controls (GatherSongInputs) and calls the core function of
    // the same name; the builders refill mStructureSequence in place.
    SongInputs GatherSongInputs() const; // the controls and mActiveFormat, as one snapshot
    void PopulateStructureSequence(qint64 verseCount);
    qint64 DetermineVerseCount() const;
    QString ResolveTempoValue() const;
    QString ResolveVocalChoice() const;
    QString FormatBracketValue(const QString &label, const QString &value) const;
    QString BuildGroqPrompt();
    bool UserAllowsNeon() const;
    QString LoadCompactSunoGuideText() const;
    QString BuildMiniMaxPrompt();
    QString BuildTagsOnlyTemplate();
    QString LoadSunoGuideText() const;

    // ---- Answer processing used by a generation run (win_main_prompts.cpp) ----
    // The core functions of the same names, with mActiveFormat and mStructureSequence.
    qint64 ZozadoDividerIndex(const QString &text) const;
    QString ExtractMetadataBlock(const QString &text) const;
    QString ExtractZozadoSection(const QString &text) const;
    QString MetadataLineValue(const QString &text, const QString &key) const;
    QString NormalizeFormattedResponse(const QString &answer) const;
    QString DetectIncompleteResponse(const QString &response) const;
    QStringList DetermineMissingSections(const QString &response) const;
    bool ContinuationChunkReentersMetadata(const QString &chunk) const;
    bool ContinuationChunkRestartsZozado(const QString &chunk) const;
    bool HasZozadoSectionStarted(const QString &answer) const;
    bool HasMeaningfulZozadoContent(const QString &answer) const;
    QString SanitizeIncomingChunk(const QString &reply, bool isContinuation) const;

    // ---- Generation control (win_main_generation.cpp) ----
    // A run: a generate press sends the prompt through Groq with every control but the status
    // line off; each reply is cleaned, joined, normalised, shown and checked; an incomplete
    // answer asks the service to continue (at most kMaxContinuationRequests per run), a 429 is
    // sent again after the named delay (at most kMaxRateLimitRetries per run); every end of a
    // run reports on the status line and switches the controls on again.
    QString ActiveProviderTitle() const; // "Groq"
    bool EnsureActiveProviderConfigured();
    void DispatchActiveProviderRequest(const QString &text, bool keepHistory);
    void SetGenerationButtonsEnabled(bool enabled);
    bool GenerationInProgress() const;
    void ClearGeneratedZozado();
    void HandleProviderResponse(const QString &provider, const QString &kind, const QJsonValue &data);
    void RequestContinuation(const QString &reason);
    void ApplyGeneratedMetadataToInputs(const QString &response);
    void HandleProviderError(const QString &provider, qint64 httpStatus, const QString &content);
    double DetermineGroqRetryDelaySeconds() const;
    void ScheduleRateLimitRetry(double delaySeconds, const QString &provider);
    void HandleRateLimitRetry(QTimer *timer);

    // The boundary of every generation handler: runs the step, and when it throws, logs the
    // failure, ends the run (results cleared, retry dropped, controls on) and shows
    // UnexpectedFailureStatus(). Nothing escapes it.
    void RunGenerationStep(const char *where, const std::function<void()> &step);
    static QString UnexpectedFailureStatus()
    {
        return QStringLiteral("Generation stopped after an unexpected error.");
    }

    // Generation control's own steps.
    void StartGenerationRun(const QString &format, const QString &status, QString (winMain::*buildPrompt)());
    void ContinueOrGiveUp(const QString &status, const QString &reason, const QString &giveUpStatus,
                          bool giveUpResetsRetries);
    void GiveUpGeneration(const QString &status, bool resetRateLimitRetries);
    void EndRunAfterUnexpectedFailure(const char *where, const QString &failure) noexcept;
};

// The shared main window, built (and shown) on the first call.
ZOZADO_SHARED_INSTANCE_ACCESSOR(winMain)
