#pragma once

#include <QString>

// Every main-window input that prompt composition reads, copied out of the controls at the moment a
// prompt or template is built, so that the builders can run (and be tested) without a window.
// A default-constructed snapshot is blank: empty texts, no vocal row, no section box ticked.
struct SongInputs
{
    QString songName;         // txtSongName text
    QString author;           // txtAuthor text
    QString genre;            // txtGenre text
    QString mood;             // txtMood text
    QString atmosphere;       // txtAtmosphere text
    QString tempo;            // txtTempo text
    QString verseCount;       // txtVerseCount text
    int vocalRow = -1;        // popVocal selected row index, negative when no row is selected
    QString vocalText;        // popVocal selected row text (ignored while vocalRow is negative)
    QString style;            // txtStyle text
    QString trackDescription; // txtTrackDescription text
    QString minimumLines;     // popMinimumLines selected row text
    QString persona;          // txtPersona text
    bool intro = false;       // ckbIntro
    bool preChorus = false;   // ckbPreChorus
    bool chorus = false;      // ckbChorus
    bool bridge = false;      // ckbBridge
    bool outro = false;       // ckbOutro
    QString activeFormat = QStringLiteral("Suno"); // mActiveFormat: "Suno" or "MiniMax"

    bool operator==(const SongInputs &) const = default;
};

// The grey example text that the style area shows until the user replaces it.
QString ExampleStyleText();

// The inputs exactly as the main window holds them when it opens (style area included, still
// holding the example style text; the generate buttons empty it before they build a prompt).
SongInputs StartingSongInputs();
