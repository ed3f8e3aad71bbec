/*
 * Turns song names and chosen paths into the names and folders the preset and lyric dialogs use,
 * and supplies their fixed titles. Every suggestion ends in BareFileName, so whatever a song name
 * holds, the dialog gets one plain entry name. The save path runs in order: the chosen file goes
 * through NormalizePresetFile, then PresetFileNeedsReplaceQuestion compares the result with what
 * was chosen, and PresetReplaceQuestion words the question. Only existence and folder checks touch
 * the disk.
 */
#include "presets/preset_naming.h"

#include <QDir>
#include <QFileInfo>

QString LoadPresetsDialogTitle()
{
    return QStringLiteral("Load Presets");
}
QString LoadPresetsSuggestedName()
{
    return QStringLiteral("*.preset");
}
QString SavePresetsDialogTitle()
{
    return QStringLiteral("Save Presets");
}
QString SaveZozadoDialogTitle()
{
    return QStringLiteral("Save Zozado");
}

QString BareFileName(const QString &name)
{
    QString bare = name;
    for (QChar &c : bare) {
        // Characters are replaced one for one, so the length never changes; a tab or line feed
        // counts as a control character.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    if (bare.startsWith(u'~'))
        bare[0] = u'_';
    // Only a name made wholly of dots matches: ".." becomes "__", "..." becomes "___", while "a.."
    // is kept.
    if (!bare.isEmpty() && bare.count(u'.') == bare.size())
        bare.fill(u'_');
    return bare;
}

QString SuggestedPresetFileName(const QString &songName)
{
    const QString trimmed = songName.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Zozado - Preset.preset");
    // A dot is taken as an extension the user already chose: "Song.v2" stays "Song.v2" rather than
    // gaining " - Preset.preset".
    if (trimmed.contains(u'.'))
        return BareFileName(trimmed);
    return BareFileName(trimmed + QStringLiteral(" - Preset.preset"));
}

QString SuggestedLyricFileName(const QString &songName, const QString &activeFormat)
{
    // Slashes anywhere in the joined text are replaced, e.g. song "A/B" and format "Rap" give "A_B
    // - Rap - Zozado.txt".
    return BareFileName(songName + QStringLiteral(" - ") + activeFormat + QStringLiteral(" - Zozado.txt"));
}

std::optional<QString> NormalizePresetFile(const std::optional<QString> &file)
{
    if (!file || file->isEmpty())
        return std::nullopt;
    const QFileInfo info(*file);
    const QString name = info.fileName();
    const QString lower = name.toLower();
    // Only the entry name is tested, so a dotted folder does not count: "my.dir/song" becomes
    // "my.dir/song.json".
    if (lower.endsWith(u".json") || lower.endsWith(u".preset"))
        return file;
    if (QDir(info.absoluteFilePath()).isRoot())
        return file; // the root has no parent folder
    const QString folder = info.absolutePath();
    // A path ending in a separator has an empty entry name, so there is nothing to append ".json"
    // to.
    if (name.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    return QDir(folder).filePath(name + QStringLiteral(".json"));
}

bool PresetFileNeedsReplaceQuestion(const QString &chosen, const std::optional<QString> &normalized)
{
    if (!normalized)
        return false;
    const QFileInfo target(*normalized);
    // Absolute paths make "./a.json" and "a.json" count as one file; links are not resolved.
    if (target.absoluteFilePath() == QFileInfo(chosen).absoluteFilePath())
        return false;
    // isSymLink catches a dangling link, which exists() reports as absent because it follows the
    // link.
    return target.exists() || target.isSymLink();
}

QString PresetReplaceQuestion(const QString &normalized)
{
    return QStringLiteral("\"%1\" already exists. Do you want to replace it?")
        .arg(QFileInfo(normalized).fileName());
}

std::optional<QString> LastFileFolder(const std::optional<QString> &lastFile)
{
    if (!lastFile || lastFile->isEmpty())
        return std::nullopt;
    const QFileInfo info(*lastFile);
    if (QDir(info.absoluteFilePath()).isRoot())
        return std::nullopt;
    return info.absolutePath();
}
