/*
 * Writes lyric text to a chosen file. With no file the result is Skipped; a failed atomic write
 * gives Failed with the writer's error; success gives Saved, with the absolute native path in the
 * status.
 */
#include "presets/lyric_file.h"

#include "presets/text_file.h"

#include <QDir>
#include <QFileInfo>

LyricSaveResult SaveLyricText(const std::optional<QString> &file, const QString &resultsText)
{
    LyricSaveResult result;
    if (!file)
        return result;
    result.file = *file;
    const FileWriteResult written = SaveFileAtomically(*file, resultsText.toUtf8());
    if (!written.ok) {
        result.outcome = LyricSaveResult::Outcome::Failed;
        result.status = QStringLiteral("Failed to save zozado: ") + written.error;
        return result;
    }
    result.outcome = LyricSaveResult::Outcome::Saved;
    result.status =
        QStringLiteral("Zozado saved to: ") + QDir::toNativeSeparators(QFileInfo(*file).absoluteFilePath());
    return result;
}
