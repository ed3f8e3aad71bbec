#include "presets/file_type_group.h"

QString FileType::TextForm()
{
    // Linux has no per-application file-type registry to hand these values to: dialogs
    // filter by the extension list, so registering is only recorded.
    registered = true;
    return name;
}

QStringList FileType::ExtensionList() const
{
    return extensions.split(u';', Qt::SkipEmptyParts);
}

namespace FileTypeGroup1 {
namespace {

QSharedPointer<FileType> pText;
QSharedPointer<FileType> pPreset;
QList<QSharedPointer<FileType>> pAllFileTypes;

} // namespace

void _Initialize()
{
    if (pText)
        return;

    pText = QSharedPointer<FileType>::create();
    pText->name = QStringLiteral("text/plain");
    pText->extensions =
        QStringLiteral(".txt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text");
    pText->macType = QStringLiteral("TEXT");
    pText->macCreator = QString();
    pText->mimeType = QString();
    pText->imported = true;
    pText->conformsTo = QStringLiteral("public.data, public.content");
    pText->identifier = QStringLiteral("public.text");
    pAllFileTypes.append(pText);
    Text()->TextForm();

    pPreset = QSharedPointer<FileType>::create();
    pPreset->name = QStringLiteral("application/preset");
    pPreset->extensions = QStringLiteral(".preset");
    pPreset->macType = QString();
    pPreset->macCreator = QString();
    pPreset->mimeType = QString();
    pPreset->imported = true;
    pPreset->conformsTo = QStringLiteral("public.text, public.data");
    pPreset->identifier = QStringLiteral("public.json");
    pAllFileTypes.append(pPreset);
    Preset()->TextForm();
}

QSharedPointer<FileType> Text()
{
    return pText;
}
QSharedPointer<FileType> Preset()
{
    return pPreset;
}
QList<QSharedPointer<FileType>> AllFileTypes()
{
    return pAllFileTypes;
}

QString NameFilter(FileType &type, const QStringList &extraPatterns)
{
    QStringList patterns;
    for (const QString &extension : type.ExtensionList())
        patterns.append(u'*' + extension);
    patterns.append(extraPatterns);
    return type.TextForm() + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// The dialogs open only after start-up; setting the group up here too keeps a dialog built
// without it (in a test) from following a null type.
QString SaveZozadoFilter()
{
    _Initialize();
    return NameFilter(*Text());
}

QString LoadPresetsFilter()
{
    _Initialize();
    return NameFilter(*Preset(), {QStringLiteral("*.json")});
}

QString SavePresetsFilter()
{
    _Initialize();
    return NameFilter(*Preset());
}

} // namespace FileTypeGroup1
