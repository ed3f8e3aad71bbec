// The main window's menu side: its 23 menu-bar entries by name, the nine commands it binds
// and the entries' automatic enabling, "Claer All", the Help guides and Quit.
#include "main_window/main_menu_bar.h"
#include "main_window/win_main.h"
#include "support/app_test_main.h"
#include "support/fake_chooser.h"
#include "support/win_main_test_access.h"
#include "ui/menu_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Checks the menu bar the main window shares: each entry's object name, text and portable
// shortcut, which entries have handlers bound through ui::MenuHandlers, and how a binding changes
// what triggering an item does. Two tests build a throwaway QMainWindow with its own MainMenuBar,
// so the bar's enabling and dispatch can be seen with and without handlers, while the rest act on
// the live window. ClearableValues snapshots 18 widget values, and initTestCase takes that
// snapshot once as the design-time state that "Claer All" must restore. FakeChooser records the
// questions asked and the URLs opened, and nextConfirm chooses the answer to the next question.
const QColor kBlack(0, 0, 0);

// The names are in alphabetical order, and automaticEnabling compares Names() with this whole
// list, order included, while menuEntries only tests membership.
const QStringList kBoundNames = {
    "EditClaerAll",
    "FileLoadPresets",
    "FileQuit",
    "FileSavePresets",
    "HelpAbout",
    "HelpHowtoUseAILyricMetatagsMasterGuide",
    "HelpHowtoUseSuno",
    "HelpLicenseAgreement",
    "HelpUserDocumentation",
};

// The 18 values that "Claer All" resets, in its order.
QStringList ClearableValues()
{
    class winMain *w = winMain();
    // Each checkbox becomes the word "checked" or "unchecked", so every value fits one QStringList
    // and a failed comparison shows which box differs.
    auto state = [](QCheckBox *box) {
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    };
    // Index 1 is txtAuthor, the slot claerAll blanks in its expected list instead of restoring it.
    return {w->txtAtmosphere()->text(),   w->txtAuthor()->text(),
            w->txtGenre()->text(),        w->txtZozadoResults()->toPlainText(),
            w->txtMood()->text(),         w->txtPersona()->text(),
            w->txtSongName()->text(),     w->txtStyle()->toPlainText(),
            w->txtTempo()->text(),        w->txtTrackDescription()->toPlainText(),
            w->txtVerseCount()->text(),   w->popMinimumLines()->currentText(),
            w->popVocal()->currentText(), state(w->ckbBridge()),
            state(w->ckbChorus()),        state(w->ckbIntro()),
            state(w->ckbOutro()),         state(w->ckbPreChorus())};
}

} // namespace

// Slots run in declaration order on one window, which is why quit must come last.
class tst_MenuActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void menuEntries_data();
    void menuEntries();
    void automaticEnabling();
    void handledCommandSkipsTheItemsOwnAction();
    void claerAll_data();
    void claerAll();
    void guidesOpenTheirFileUrls_data();
    void guidesOpenTheirFileUrls();
    void quitEndsTheEventLoopWithZero(); // last: it ends every event loop of the test

private:
    // ClearableValues as initTestCase saw it, before any test edited the window; it is the basis
    // of claerAll's expected result.
    QStringList mDesignValues;
};

void tst_MenuActions::initTestCase()
{
    QVERIFY(QTest::qWaitForWindowExposed(winMain()));
    // Taken here, before any test changes a field, so it holds the values the window was created
    // with.
    mDesignValues = ClearableValues();
}

void tst_MenuActions::menuEntries_data()
{
    QTest::addColumn<QAction *>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    class winMain *w = winMain();
    // The accessors in the window's own order: Help, Edit, File, each menu first and then
    // its entries from the last to the first.
    QTest::newRow("HelpMenu") << w->HelpMenu() << "&Help"
                              << "";
    QTest::newRow("HelpLicenseAgreement") << w->HelpLicenseAgreement() << "License Agreement"
                                          << "";
    QTest::newRow("HelpAbout") << w->HelpAbout() << "About"
                               << "";
    // Separators are entries too, with empty text and no shortcut, and each must still carry the
    // object name given as its data tag.
    QTest::newRow("UntitledSeparator0") << w->UntitledSeparator0() << ""
                                        << "";
    QTest::newRow("HelpHowtoUseSuno") << w->HelpHowtoUseSuno() << "How to Use Suno"
                                      << "";
    QTest::newRow("HelpHowtoUseAILyricMetatagsMasterGuide")
        << w->HelpHowtoUseAILyricMetatagsMasterGuide() << "How to Use AI Lyric Metatags (Master Guide)"
        << "";
    QTest::newRow("HelpUserDocumentation") << w->HelpUserDocumentation() << "User Documentation"
                                           << "";
    QTest::newRow("EditMenu") << w->EditMenu() << "&Edit"
                              << "";
    QTest::newRow("EditClaerAll") << w->EditClaerAll() << "Claer All"
                                  << "";
    QTest::newRow("UntitledSeparator") << w->UntitledSeparator() << ""
                                       << "";
    QTest::newRow("EditSelectAll") << w->EditSelectAll() << "Select &All"
                                   << "Ctrl+A";
    QTest::newRow("EditSeparator2") << w->EditSeparator2() << ""
                                    << "";
    QTest::newRow("EditClear") << w->EditClear() << "&Delete"
                               << "";
    QTest::newRow("EditPaste") << w->EditPaste() << "&Paste"
                               << "Ctrl+V";
    QTest::newRow("EditCopy") << w->EditCopy() << "&Copy"
                              << "Ctrl+C";
    QTest::newRow("EditCut") << w->EditCut() << "Cu&t"
                             << "Ctrl+X";
    QTest::newRow("EditSeparator1") << w->EditSeparator1() << ""
                                    << "";
    QTest::newRow("EditUndo") << w->EditUndo() << "&Undo"
                              << "Ctrl+Z";
    QTest::newRow("FileMenu") << w->FileMenu() << "&File"
                              << "";
    // The accessor's type differs from the column's QAction *, and QTest needs the exact column
    // type, hence the cast.
    QTest::newRow("FileQuit") << static_cast<QAction *>(w->FileQuit()) << "&Quit"
                              << "Ctrl+Q";
    QTest::newRow("FileSeparatorPresets") << w->FileSeparatorPresets() << ""
                                          << "";
    QTest::newRow("FileSavePresets") << w->FileSavePresets() << "Save Presets..."
                                     << "";
    QTest::newRow("FileLoadPresets") << w->FileLoadPresets() << "Load Presets..."
                                     << "";
}

void tst_MenuActions::menuEntries()
{
    QFETCH(QAction *, entry);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    // The data tag serves both as the expected object name and as the key passed to Item and Has.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(entry);
    QCOMPARE(entry, MainMenuBar()->Item(name)); // the window's bar is the shared one
    // For a submenu the entry is its menu action, whose name is carried by the QMenu, so for the
    // three menus the menu's objectName is compared.
    QCOMPARE(entry->menu() ? entry->menu()->objectName() : entry->objectName(), name);
    QCOMPARE(entry->text(), text);
    // PortableText gives "Ctrl+C" on every platform, so the expected strings do not depend on
    // where the test runs.
    QCOMPARE(entry->shortcut().toString(QKeySequence::PortableText), shortcut);
    // Checked both ways: bound names must report Has as true, and every other entry false.
    QCOMPARE(ui::MenuHandlers::Of(winMain())->Has(name), kBoundNames.contains(name));
}

void tst_MenuActions::automaticEnabling()
{
    // The window binds exactly the nine commands, in this order.
    QCOMPARE(ui::MenuHandlers::Of(winMain())->Names(), kBoundNames);

    // A window that binds nothing: its bar enables only what has an action of its own.
    QMainWindow bare;
    // setMenuBar and setCentralWidget hand ownership of the bar and the field to the window, which
    // deletes them when it goes out of scope.
    auto *bar = new class MainMenuBar;
    bare.setMenuBar(bar);
    auto *field = new QLineEdit;
    bare.setCentralWidget(field);
    bare.show();
    QVERIFY(QTest::qWaitForWindowActive(&bare));
    // Focus goes to the window itself, so the edit items have no focused field to act on.
    bare.setFocus();
    QVERIFY(!field->hasFocus());
    // Emitting aboutToShow triggers the same update a user opening the menu would.
    Q_EMIT bar->Menu(QStringLiteral("EditMenu"))->aboutToShow(); // as the menu opens
    // With no handler and no focused field, the presets, Claer All and Copy items are off, but
    // Quit is on because it has an action of its own.
    QVERIFY(!bar->Item(QStringLiteral("FileLoadPresets"))->isEnabled());
    QVERIFY(!bar->Item(QStringLiteral("EditClaerAll"))->isEnabled());
    QVERIFY(!bar->Item(QStringLiteral("EditCopy"))->isEnabled());
    QVERIFY(bar->Item(QStringLiteral("FileQuit"))->isEnabled());

    // The handler is never triggered here, because binding alone is what turns the item on.
    ui::MenuHandlers::Bind(&bare, QStringLiteral("FileLoadPresets"), [] { return true; });
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // Called directly instead of through aboutToShow, which shows the public update gives the same
    // result.
    bar->UpdateAutomaticEnabling();
    QVERIFY(bar->Item(QStringLiteral("FileLoadPresets"))->isEnabled());
    QVERIFY(!bar->Item(QStringLiteral("EditClaerAll"))->isEnabled());
    // With the field focused, the six standard edit items come on, while Claer All stays off
    // because it has neither a handler on this window nor an action of its own.
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        QVERIFY2(bar->Item(QLatin1String(name))->isEnabled(), name);

    // The main window's bar enables all nine of its commands whenever a menu opens.
    for (const char *menu : {"FileMenu", "EditMenu", "HelpMenu"})
        Q_EMIT MainMenuBar()->Menu(QLatin1String(menu))->aboutToShow();
    // This runs after aboutToShow on the live bar, so each bound command must be enabled with no
    // focus set up.
    for (const QString &name : kBoundNames)
        QVERIFY2(MainMenuBar()->Item(name)->isEnabled(), qPrintable(name));
}

void tst_MenuActions::handledCommandSkipsTheItemsOwnAction()
{
    QMainWindow window;
    auto *bar = new class MainMenuBar;
    window.setMenuBar(bar);
    auto *field = new QLineEdit(QStringLiteral("Pellinor"));
    window.setCentralWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // Unbound, the standard item acts on the focused field.
    bar->Item(QStringLiteral("EditSelectAll"))->trigger();
    // The selection is checked straight after trigger(), so the item's own action has already run
    // by then.
    QCOMPARE(field->selectedText(), QStringLiteral("Pellinor"));
    // Deselecting lets the handled run below show that the item's own select-all did not happen.
    field->deselect();

    // Bound and handled: the handler runs once and the item's own action does not.
    int selectAllRuns = 0;
    int quitRuns = 0;
    ui::MenuHandlers::Bind(&window, QStringLiteral("EditSelectAll"), [&] {
        ++selectAllRuns;
        return true;
    });
    ui::MenuHandlers::Bind(&window, QStringLiteral("FileQuit"), [&] {
        ++quitRuns;
        return true;
    });
    bar->Item(QStringLiteral("EditSelectAll"))->trigger();
    QCOMPARE(selectAllRuns, 1);
    QVERIFY(field->selectedText().isEmpty());

    // Quit runs inside a local loop, so a quit that reached the application would end exec with 0
    // instead of the 7 set by the 50 ms timer.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [bar] { bar->Item(QStringLiteral("FileQuit"))->trigger(); });
    QTimer::singleShot(50, &loop, [&loop] { loop.exit(7); });
    QCOMPARE(loop.exec(), 7); // the application was not asked to quit
    QCOMPARE(quitRuns, 1);

    // A handler that does not handle the command leaves it to the item.
    ui::MenuHandlers::Bind(&window, QStringLiteral("EditSelectAll"), [&] {
        ++selectAllRuns;
        return false;
    });
    bar->Item(QStringLiteral("EditSelectAll"))->trigger();
    QCOMPARE(selectAllRuns, 2);
    QCOMPARE(field->selectedText(), QStringLiteral("Pellinor"));
}

void tst_MenuActions::claerAll_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Yes, Clear") << true;
    QTest::newRow("cancelled") << false;
}

void tst_MenuActions::claerAll()
{
    QFETCH(bool, confirm);
    class winMain *w = winMain();
    const WinMainTestAccess inside(w);
    // The example style text was taken out earlier, so the area writes in black.
    w->txtStyle()->setPlainText(winMain::ExampleStyleText());
    QVERIFY(inside.ClearExampleStyleText());
    // Each field gets text naming itself, so every value differs from its design-time one.
    for (QLineEdit *field :
         {w->txtAtmosphere(), w->txtAuthor(), w->txtGenre(), w->txtMood(), w->txtPersona(), w->txtSongName()})
        field->setText(QStringLiteral("typed ") + field->objectName());
    w->txtZozadoResults()->setPlainText(QStringLiteral("[Title: Lanterns]"));
    w->txtStyle()->setPlainText(QStringLiteral("Sea shanty"));
    w->txtTempo()->setText(QStringLiteral("72"));
    w->txtTrackDescription()->setPlainText(QStringLiteral("A slow one"));
    w->txtVerseCount()->setText(QStringLiteral("4"));
    // The first minimum-lines entry, the last vocal entry and the unchecked boxes move these
    // controls off whatever the reset restores.
    w->popMinimumLines()->setCurrentIndex(0);
    w->popVocal()->setCurrentIndex(w->popVocal()->count() - 1);
    for (QCheckBox *box : {w->ckbBridge(), w->ckbChorus(), w->ckbIntro(), w->ckbOutro(), w->ckbPreChorus()})
        box->setChecked(false);
    inside.SetStatus(QStringLiteral("Presets saved."));
    inside.mAccumulatedResponse() = QStringLiteral("joined so far");
    const QStringList before = ClearableValues();

    // The chooser answers the single confirmation with the row's value and records the message and
    // the action caption.
    FakeChooser chooser;
    chooser.nextConfirm(confirm);
    w->EditClaerAll()->trigger();

    QCOMPARE(chooser.questions.size(), 1);
    QCOMPARE(chooser.questions[0].message, QStringLiteral("Are you sure you want to clear the data?"));
    QCOMPARE(chooser.questions[0].actionCaption, QStringLiteral("Yes, Clear"));
    // Status and accumulated response are kept on both paths, and the style colour stays black.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Presets saved."));
    QCOMPARE(inside.mAccumulatedResponse(), QStringLiteral("joined so far"));
    QCOMPARE(w->txtStyle()->palette().color(QPalette::Active, QPalette::Text), kBlack);
    if (!confirm) {
        QCOMPARE(ClearableValues(), before);
        return;
    }
    QStringList expected = mDesignValues; // the design-time values, the author's name aside
    expected[1] = QString();
    QCOMPARE(ClearableValues(), expected);
    // A confirmed clear puts the example back in the style area and resets tempo to 100, verse
    // count to 2, minimum lines to 8 and vocal to Male.
    QCOMPARE(w->txtStyle()->toPlainText(), winMain::ExampleStyleText());
    QCOMPARE(w->txtTempo()->text(), QStringLiteral("100"));
    QCOMPARE(w->txtVerseCount()->text(), QStringLiteral("2"));
    QCOMPARE(w->popMinimumLines()->currentText(), QStringLiteral("8"));
    QCOMPARE(w->popVocal()->currentText(), QStringLiteral("Male"));

    // It asks again even when everything already holds its reset value.
    chooser.nextConfirm(true);
    w->EditClaerAll()->trigger();
    QCOMPARE(chooser.questions.size(), 2);
    QCOMPARE(ClearableValues(), expected);

    // The example is back, so a click takes it out again.
    QTest::mouseClick(w->txtStyle()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(w->txtStyle()->toPlainText().isEmpty());
}

void tst_MenuActions::guidesOpenTheirFileUrls_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("HelpUserDocumentation") << "User_Documentation.html";
    QTest::newRow("HelpHowtoUseAILyricMetatagsMasterGuide") << "How_to_Use_AI_Lyric_Metatags.html";
    QTest::newRow("HelpHowtoUseSuno") << "How_to_Use_Suno.html";
}

void tst_MenuActions::guidesOpenTheirFileUrls()
{
    QFETCH(QString, fileName);
    // Each guide's URL points beside the application binary, under the file name given in the row.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    QVERIFY(!QFile::exists(path)); // no guide lies beside the test: its URL goes out all the same
    FakeChooser chooser;
    MainMenuBar()->Item(QString::fromLatin1(QTest::currentDataTag()))->trigger();
    // fromLocalFile builds the URL even though nothing exists at the path, and opening a guide
    // asks no question.
    QCOMPARE(chooser.openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(chooser.openedUrls[0].isLocalFile());
    QVERIFY(chooser.questions.isEmpty());
}

void tst_MenuActions::quitEndsTheEventLoopWithZero()
{
    QEventLoop loop;
    // Quit has to be triggered from inside a running loop. The 5-second timer only bounds the
    // wait, and its 7 would fail the 0 that quit gives.
    QTimer::singleShot(0, &loop, [] { winMain()->FileQuit()->trigger(); });
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(7); });
    QCOMPARE(loop.exec(), 0);
}

ZOZADO_APP_TEST_MAIN(tst_MenuActions)
#include "tst_menu_actions.moc"
