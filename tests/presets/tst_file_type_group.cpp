/*
 * Checks the FileTypeGroup1 registry before and after _Initialize. It also checks the fixed
 * metadata of its text and preset types and the file-dialog filter strings built from them. The
 * group's state is static and shared across the test functions, so later checks see what earlier
 * ones set up.
 */
#include "presets/file_type_group.h"

#include <QtTest>

class tst_FileTypeGroup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyBeforeInitialize(); // must run first
    void typesAndTheirData();
    void dialogFilters();
};

// Qt Test runs private slots in declaration order, so this runs while nothing has called
// _Initialize yet; placed later, it would see the initialized types.
void tst_FileTypeGroup::emptyBeforeInitialize()
{
    QVERIFY(FileTypeGroup1::Text().isNull());
    QVERIFY(FileTypeGroup1::Preset().isNull());
    QVERIFY(FileTypeGroup1::AllFileTypes().isEmpty());
}

void tst_FileTypeGroup::typesAndTheirData()
{
    FileTypeGroup1::_Initialize();
    FileTypeGroup1::_Initialize(); // a second call adds nothing

    const auto text = FileTypeGroup1::Text();
    const auto preset = FileTypeGroup1::Preset();
    QVERIFY(text && preset);
    // Exactly two types, text then preset: the repeated _Initialize left no duplicates behind.
    QCOMPARE(FileTypeGroup1::AllFileTypes(), (QList<QSharedPointer<FileType>>{text, preset}));
    // A later call returns the same shared pointer, not a fresh FileType.
    QCOMPARE(FileTypeGroup1::Text(), text);
    QVERIFY(text->registered && preset->registered);

    QCOMPARE(text->TextForm(), QStringLiteral("text/plain"));
    // ExtensionList() gives 17 entries while the extensions field holds 81, so the list is not
    // simply that field as it stands.
    QCOMPARE(text->ExtensionList().size(), 17);
    QCOMPARE(text->ExtensionList().first(), QStringLiteral(".txt"));
    QCOMPARE(text->ExtensionList().last(), QStringLiteral(".text"));
    QCOMPARE(text->extensions.size(), 81);
    QCOMPARE(text->macType, QStringLiteral("TEXT"));
    QVERIFY(text->macCreator.isEmpty() && text->mimeType.isEmpty());
    QVERIFY(text->imported);
    QCOMPARE(text->conformsTo, QStringLiteral("public.data, public.content"));
    QCOMPARE(text->identifier, QStringLiteral("public.text"));

    QCOMPARE(preset->TextForm(), QStringLiteral("application/preset"));
    QCOMPARE(preset->ExtensionList(), QStringList{QStringLiteral(".preset")});
    QVERIFY(preset->macType.isEmpty() && preset->macCreator.isEmpty() && preset->mimeType.isEmpty());
    QVERIFY(preset->imported);
    QCOMPARE(preset->conformsTo, QStringLiteral("public.text, public.data"));
    QCOMPARE(preset->identifier, QStringLiteral("public.json"));
}

void tst_FileTypeGroup::dialogFilters()
{
    // The save filter is the text form, then each ExtensionList entry as a "*" pattern,
    // space-separated in parentheses and in list order.
    QCOMPARE(FileTypeGroup1::SaveZozadoFilter(),
             QStringLiteral(
                 "text/plain (*.txt *.asc *.ascii *.bas *.c *.class *.cp *.cpp *.h *.hp *.hpp *.i3 *.java "
                 "*.m2 *.m3 *.mak *.text)"));
    // Loading accepts .json as well as .preset, while saving offers .preset alone.
    QCOMPARE(FileTypeGroup1::LoadPresetsFilter(), QStringLiteral("application/preset (*.preset *.json)"));
    QCOMPARE(FileTypeGroup1::SavePresetsFilter(), QStringLiteral("application/preset (*.preset)"));
}

QTEST_GUILESS_MAIN(tst_FileTypeGroup)
#include "tst_file_type_group.moc"
