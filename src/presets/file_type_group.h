#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// The program's two file types, the filters of its file dialogs.
struct FileType
{
    QString name;       // the dialog filter's title, e.g. "text/plain"
    QString extensions; // ".txt;.asc;..." each with its ".", separated by ";"
    QString macType;    // four-character codes, or empty
    QString macCreator;
    QString mimeType; // empty for both types: their MIME-style names are only names
    bool imported = false;
    QString conformsTo; // parent type identifiers, separated by ", "
    QString identifier; // uniform type identifier
    bool registered = false;

    // Registers the type with the platform the first time (there is nothing to register on
    // Linux: dialogs filter by extension) and returns its name.
    QString TextForm();
    // The extension list split on ";".
    QStringList ExtensionList() const;
};

namespace FileTypeGroup1 {

// Creates, fills, lists and registers the two types; run once at start-up, before the
// application object exists. Later calls do nothing.
void _Initialize();

// The types; null before _Initialize. The same objects at every call.
QSharedPointer<FileType> Text();
QSharedPointer<FileType> Preset();
// Text, then Preset; empty before _Initialize.
QList<QSharedPointer<FileType>> AllFileTypes();

// A file-dialog name filter from a type's name and extensions, plus extra patterns:
// "text/plain (*.txt *.asc ...)".
QString NameFilter(FileType &type, const QStringList &extraPatterns = {});

// The filters of the three dialogs ("Save Zozado", "Load Presets", "Save Presets"). The load
// filter also offers "*.json", the ending the naming rule and the fallback settings file give.
QString SaveZozadoFilter();
QString LoadPresetsFilter();
QString SavePresetsFilter();

} // namespace FileTypeGroup1
