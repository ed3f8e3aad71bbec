#pragma once

#include <QString>

#include <optional>

// Lyric files: exactly the results text, in UTF-8, with nothing added.

struct LyricSaveResult
{
    enum class Outcome {
        Skipped, // no file: nothing written, nothing shown
        Failed,  // "Failed to save zozado: " and the platform's message; the earlier file is whole
        Saved,   // "Zozado saved to: " and the file's full native path; `file` becomes the last lyric file
    };
    Outcome outcome = Outcome::Skipped;
    QString file;
    QString status; // empty for Skipped
};

// Writes `resultsText` atomically to `file`, line ends as they are, no line end added.
LyricSaveResult SaveLyricText(const std::optional<QString> &file, const QString &resultsText);
