// The application object's version data and identity, and the shared menu bar with its 23
// entries and the standard Edit commands.
#include "app/app.h"
#include "main_window/main_menu_bar.h"
#include "main_window/win_main.h"
#include "support/app_test_main.h"
#include "support/log_capture.h"
#include "ui/plain_text.h"

#include <QClipboard>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>

// All slots share one process, so the shared menu bar and the main window last from one slot to
// the next. Each Thaana row must also be the first Thaana text laid out in its control.
class tst_App : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void versionDataAndIdentity();
    void sharedMenuBarBuiltOnce();
    void menuEntries_data();
    void menuEntries();
    void editItemsActOnFocusedText();
    void firstThaanaTextFindsItsFontAtOnce_data();
    void firstThaanaTextFindsItsFontAtOnce();
};

void tst_App::versionDataAndIdentity()
{
    // The accessor App() hides the type name, so `class App` is needed to name the type.
    class App *app = App();
    QVERIFY(app);
    QCOMPARE(app, App());
    // The accessor must return the running application object itself, not a separate one.
    QCOMPARE(static_cast<QCoreApplication *>(app), QCoreApplication::instance());
    QCOMPARE(app->MajorVersion(), 2);
    QCOMPARE(app->MinorVersion(), 2);
    QCOMPARE(app->PatchVersion(), 1);
    QCOMPARE(app->NonReleaseVersion(), 0);
    QCOMPARE(app->StageCode(), 3);
    QCOMPARE(app->CompanyName(), QStringLiteral("Zerore Software"));
    QCOMPARE(app->VersionText(), QStringLiteral("2.2.1.0"));
    QVERIFY(app->ExtraVersionText().isEmpty());
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Zerore Software"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Zerore Zozado"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2.2.1"));
}

void tst_App::sharedMenuBarBuiltOnce()
{
    class MainMenuBar *bar = MainMenuBar();
    QVERIFY(bar);
    QCOMPARE(MainMenuBar(), bar);
    QCOMPARE(App()->MenuBar(), bar); // the application installed it when it was made
    // The bar holds only three top-level actions, the File, Edit and Help menus. The other 20
    // names are items inside those menus.
    QCOMPARE(bar->actions().size(), 3);
    // ItemNames lists each menu before its own items, in menu order, separators included, for 23
    // names in all.
    QCOMPARE(bar->ItemNames(), (QStringList{"FileMenu",
                                            "FileLoadPresets",
                                            "FileSavePresets",
                                            "FileSeparatorPresets",
                                            "FileQuit",
                                            "EditMenu",
                                            "EditUndo",
                                            "EditSeparator1",
                                            "EditCut",
                                            "EditCopy",
                                            "EditPaste",
                                            "EditClear",
                                            "EditSeparator2",
                                            "EditSelectAll",
                                            "UntitledSeparator",
                                            "EditClaerAll",
                                            "HelpMenu",
                                            "HelpUserDocumentation",
                                            "HelpHowtoUseAILyricMetatagsMasterGuide",
                                            "HelpHowtoUseSuno",
                                            "UntitledSeparator0",
                                            "HelpAbout",
                                            "HelpLicenseAgreement"}));
    // An unknown name gives a null item rather than an error, so each caller must check the
    // result.
    QVERIFY(!bar->Item(QStringLiteral("NoSuchItem")));
}

void tst_App::menuEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut"); // Qt's portable text; Ctrl is the Command key on macOS
    QTest::addColumn<QString>("kind");
    // Each row's data tag is an item name. menuEntries reads it back with currentDataTag, so the
    // tag must match the name exactly.
    auto row = [](const char *name, const char *text, const char *shortcut, const char *kind) {
        QTest::newRow(name) << QString::fromLatin1(text) << QString::fromLatin1(shortcut)
                            << QString::fromLatin1(kind);
    };
    row("FileMenu", "&File", "", "menu");
    row("FileLoadPresets", "Load Presets...", "", "item");
    row("FileSavePresets", "Save Presets...", "", "item");
    row("FileSeparatorPresets", "", "", "separator"); // drawn as a line only
    row("FileQuit", "&Quit", "Ctrl+Q", "quit");
    row("EditMenu", "&Edit", "", "menu");
    row("EditUndo", "&Undo", "Ctrl+Z", "item");
    row("EditSeparator1", "", "", "separator"); // drawn as a line only
    row("EditCut", "Cu&t", "Ctrl+X", "item");
    row("EditCopy", "&Copy", "Ctrl+C", "item");
    row("EditPaste", "&Paste", "Ctrl+V", "item");
    row("EditClear", "&Delete", "", "item");
    row("EditSeparator2", "", "", "separator"); // drawn as a line only
    row("EditSelectAll", "Select &All", "Ctrl+A", "item");
    row("UntitledSeparator", "", "", "separator"); // drawn as a line only
    row("EditClaerAll", "Claer All", "", "item");
    row("HelpMenu", "&Help", "", "menu");
    row("HelpUserDocumentation", "User Documentation", "", "item");
    row("HelpHowtoUseAILyricMetatagsMasterGuide", "How to Use AI Lyric Metatags (Master Guide)", "", "item");
    row("HelpHowtoUseSuno", "How to Use Suno", "", "item");
    row("UntitledSeparator0", "", "", "separator"); // drawn as a line only
    row("HelpAbout", "About", "", "item");
    row("HelpLicenseAgreement", "License Agreement", "", "item");
}

void tst_App::menuEntries()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QString, kind);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QAction *item = MainMenuBar()->Item(name);
    QVERIFY(item);
    // For a menu, the object name is carried by the QMenu that the action opens, not by the
    // action.
    if (kind == QLatin1String("menu")) {
        QCOMPARE(item->menu()->objectName(), name);
    } else {
        QCOMPARE(item->objectName(), name);
    }
    QCOMPARE(item->text(), text);
    // An empty expected string means that no shortcut is set.
    QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(item->isSeparator(), kind == QLatin1String("separator"));
    // Only FileQuit is a QuitMenuItem, so every other row must fail this cast.
    QCOMPARE(qobject_cast<QuitMenuItem *>(item) != nullptr, kind == QLatin1String("quit"));
    QVERIFY(item->isVisible());
    QVERIFY(item->isEnabled());
    QVERIFY(!item->isCheckable());
    QVERIFY(item->icon().isNull());
}

void tst_App::editItemsActOnFocusedText()
{
    // `class` is needed because the accessor MainMenuBar() hides the type name.
    class MainMenuBar bar; // a bar of its own: the standard items work on whatever has the focus
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *area = new QPlainTextEdit(&window);
    area->move(0, 40);
    window.show();
    window.activateWindow();
    // The window must be active before setFocus can take effect. QTRY_VERIFY then waits for the
    // focus to arrive.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto choose = [&bar](const char *name) { bar.Item(QLatin1String(name))->trigger(); };

    field->setText(QStringLiteral("Pellinor"));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    choose("EditSelectAll");
    QCOMPARE(field->selectedText(), QStringLiteral("Pellinor"));
    // Cut puts the word on the system clipboard, which lets Paste bring it back.
    choose("EditCut");
    QVERIFY(field->text().isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Pellinor"));
    choose("EditPaste");
    QCOMPARE(field->text(), QStringLiteral("Pellinor"));
    // This selects "Pell", positions 0 to 3, so Delete leaves "inor". Undo then restores the whole
    // word in one step.
    field->setSelection(0, 4);
    choose("EditClear");
    QCOMPARE(field->text(), QStringLiteral("inor"));
    choose("EditUndo");
    QCOMPARE(field->text(), QStringLiteral("Pellinor"));

    area->setPlainText(QStringLiteral("Folk, Whimsical"));
    area->setFocus();
    QTRY_VERIFY(area->hasFocus());
    choose("EditSelectAll");
    // Copy leaves the area's text in place; only the later Delete empties it.
    choose("EditCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Folk, Whimsical"));
    choose("EditClear");
    QVERIFY(area->toPlainText().isEmpty());
}

void tst_App::firstThaanaTextFindsItsFontAtOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("Genre field, a word of a preset") << "txtGenre";
    QTest::newRow("results area, an answer") << "txtZozadoResults";
}

// Qt refuses Debian's Noto Sans Thaana (no GSUB table) and would open every installed font, one
// "OpenType support missing" warning each, then draw boxes; the application object gives it a
// copy it takes. Each row is the first Thaana text in its control's font in this process.
void tst_App::firstThaanaTextFindsItsFontAtOnce()
{
    QFETCH(QString, control);
    // Both rows use the same Thaana text, each in a different control.
    const QString word = QStringLiteral("ދިވެހިބަސް");
    QWidget *shown = winMain()->findChild<QWidget *>(control);
    QVERIFY(shown);
    // The capture starts just before the text is set, so only messages from this text's font
    // lookup are counted.
    LogCapture log;
    if (auto *field = qobject_cast<QLineEdit *>(shown))
        field->setText(word);
    else
        SetAreaText(qobject_cast<QPlainTextEdit *>(shown), word);
    // The font lookup and its warnings happen during layout and painting, so the log is read only
    // after this.
    shown->grab(); // laid out and painted
    const QStringList lines = log.lines();
    const auto refused = std::count_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QLatin1String("OpenType support missing"));
    });
    // A few refusals are allowed. Without the copied font, Qt would refuse one font per installed
    // font, which can be hundreds.
    QVERIFY2(refused <= 3, qPrintable(QStringLiteral("%1 fonts refused").arg(refused)));

    // A fresh layout with the control's font shows which font Qt actually chose, because each
    // glyph run carries the raw font it was drawn with.
    QTextLayout layout(word, shown->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs) {
        // Qt's stand-in for a missing font draws boxes and has no character map.
        QVERIFY2(!run.rawFont().fontTable("cmap").isEmpty(), "drawn as boxes");
        // Glyph 0 is OpenType's .notdef, the box drawn for a character the font lacks, so any 0
        // here means a letter was not found.
        QVERIFY(!run.glyphIndexes().contains(0));
    }
}

ZOZADO_APP_TEST_MAIN(tst_App)
#include "tst_app.moc"
