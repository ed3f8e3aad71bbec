// The genre, mood and style pickers: each window's frame and controls, the "Use" buttons,
// SAVE and CANCEL with the text round trip, the style picker's example text, the shared
// instance and the three windows open together during a generation run.
#include "core/picker_terms.h"
#include "core/song_inputs.h"
#include "main_window/win_main.h"
#include "pickers/win_genre.h"
#include "pickers/win_mood.h"
#include "pickers/win_style.h"
#include "support/app_test_main.h"
#include "ui/desktop_custom_button.h"
#include "ui/fixed_colors.h"
#include "ui/plain_text.h"
#include "ui/read_command_line.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QtTest>

namespace {

// Selects one of the three pickers; every helper below maps it to that picker's window,
// main-window button or main-window field.
enum class Which { Genre, Mood, Style };

// Lets tests and data functions loop over all three pickers in the order genre, mood, style.
const Which kAllPickers[] = {Which::Genre, Which::Mood, Which::Style};

// A lowercase name used for data row names and failure messages; the empty string is returned only
// for a value outside the enum.
const char *NameOf(Which which)
{
    switch (which) {
    case Which::Genre:
        return "genre";
    case Which::Mood:
        return "mood";
    case Which::Style:
        return "style";
    }
    return "";
}

// The shared picker of that kind, built when none is open.
PickerWindow *Picker(Which which)
{
    switch (which) {
    case Which::Genre:
        return winGenre();
    case Which::Mood:
        return winMood();
    case Which::Style:
        return winStyle();
    }
    return nullptr;
}

// The main window's button that opens the picker, so tests can open it the way a user does instead
// of calling Picker directly.
DesktopCustomButton *MainButton(Which which)
{
    switch (which) {
    case Which::Genre:
        return winMain()->btnGenre();
    case Which::Mood:
        return winMain()->btnMood();
    case Which::Style:
        return winMain()->btnStyle();
    }
    return nullptr;
}

// The main window's field that the picker reads and writes, as its exact text.
QString MainText(Which which)
{
    switch (which) {
    case Which::Genre:
        return winMain()->txtGenre()->text();
    case Which::Mood:
        return winMain()->txtMood()->text();
    case Which::Style:
        return ExactPlainText(winMain()->txtStyle());
    }
    return QString();
}

// Writes the main window's field directly, as the user typing there would; the style field is a
// plain text area, the other two single lines.
void SetMainText(Which which, const QString &text)
{
    switch (which) {
    case Which::Genre:
        winMain()->txtGenre()->setText(text);
        break;
    case Which::Mood:
        winMain()->txtMood()->setText(text);
        break;
    case Which::Style:
        winMain()->txtStyle()->setPlainText(text);
        break;
    }
}

// QVERIFY here returns from this helper only; the click is a left click at the button's centre,
// QTest's default position.
void Press(DesktopCustomButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString AreaText(PickerWindow *picker)
{
    return ExactPlainText(picker->Area());
}

// Closed pickers that still await deletion are hidden, so they are left out; this is what lets the
// tests count exactly one open window after a reopen.
QList<PickerWindow *> OpenPickers()
{
    QList<PickerWindow *> open;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *picker = qobject_cast<PickerWindow *>(widget); picker && picker->isVisible())
            open << picker;
    return open;
}

// The popups of a picker, top to bottom.
QList<QComboBox *> Popups(PickerWindow *picker)
{
    QList<QComboBox *> popups;
    // FamilyPopup returns null past the last row, which ends the loop; rows are asked for by index
    // from 0.
    for (int i = 0; picker->FamilyPopup(i); ++i)
        popups << picker->FamilyPopup(i);
    return popups;
}

// Some controls of a picker as its own accessors return them, in creation order.
using Accessors = QList<QObject *> (*)(PickerWindow *picker);

// A family row as the window shows it: the names of its Use button, popup and label, and the
// window's accessors for those three.
struct Row
{
    // Object names as strings, compared with objectName() of the controls found in the window.
    const char *use;
    const char *popup;
    const char *label;
    // Returns the row's three controls through the window class's own named accessors, in the
    // order Use, popup, label.
    Accessors accessors;
};

// A family row of picker class Window; its accessors have the names of its controls.
#define PICKER_ROW(Window, use, popup, label)                                                                \
    Row                                                                                                      \
    {                                                                                                        \
#use, #popup, #label, [](PickerWindow *picker) {                                               \
            auto *window = static_cast<class Window *>(picker);                                        \
            return QList<QObject *>{window->use(), window->popup(), window->label()};                  \
        }             \
    }

// The accessors of CANCEL, SAVE, the caption and the text area of picker class Window.
#define PICKER_FRAME(Window, caption, area)                                                                  \
    Accessors([](PickerWindow *picker) {                                                                     \
        auto *window = static_cast<class Window *>(picker);                                                  \
        return QList<QObject *>{window->btnCancel(), window->btnSave(), window->caption(), window->area()};  \
    })

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the enum, the row struct and the
// function pointer.
Q_DECLARE_METATYPE(Which)
Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Accessors)

class tst_PickerWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void windowFrame_data();
    void windowFrame();
    void controls_data();
    void controls();
    void termsAreCleanAndUnique();
    void useAppends_data();
    void useAppends();
    void everyUseButtonReadsItsOwnRow();
    void saveAndCancelRoundTrip_data();
    void saveAndCancelRoundTrip();
    void saveReplacesMainTextTypedMeanwhile();
    void lineBreaksTheAreaCannotHoldGoBackUnchanged();
    void styleOpeningWithExampleText_data();
    void styleOpeningWithExampleText();
    void styleSaveKeepsMainAreaColour();
    void sharedInstance_data();
    void sharedInstance();
    void windowManagerCloseActsAsCancel();
    void allThreeOpenDuringGenerationRun();
};

void tst_PickerWindows::initTestCase()
{
    // The main window must be on screen before any test opens a picker from it or clicks its
    // buttons.
    QVERIFY(QTest::qWaitForWindowExposed(winMain()));
}

void tst_PickerWindows::cleanup()
{
    // Pickers closed inside a test still exist until deferred deletion; sending the posted
    // DeferredDelete events removes them so the next test starts with none.
    for (PickerWindow *picker : OpenPickers())
        picker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // allThreeOpenDuringGenerationRun switches the main controls off; they are switched back on
    // here so later tests can type into them.
    ReadCommandLine::EnableAllControls(winMain());
    for (Which which : kAllPickers)
        SetMainText(which, QString());
}

void tst_PickerWindows::windowFrame_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("genre") << Which::Genre << "Zerore Zozado - Genre Helper" << QSize(685, 402);
    QTest::newRow("mood") << Which::Mood << "Zerore Zozado - Mood" << QSize(685, 362);
    QTest::newRow("style") << Which::Style << "Zerore Zozado - Style Heelper" << QSize(685, 330);
}

void tst_PickerWindows::windowFrame()
{
    QFETCH(Which, which);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    PickerWindow *picker = Picker(which);
    QVERIFY(picker->isVisible()); // visible once built, before anyone shows it
    QCOMPARE(picker->windowTitle(), title);
    QCOMPARE(picker->size(), size);
    // Not resizable, and no close, minimise or maximise button: SAVE and CANCEL close it.
    QCOMPARE(picker->minimumSize(), size);
    QCOMPARE(picker->maximumSize(), size);
    const Qt::WindowFlags flags = picker->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // A window of its own, not modal, with the platform's background; the grey is only kept.
    QVERIFY(!picker->parentWidget());
    QCOMPARE(picker->windowModality(), Qt::NonModal);
    QCOMPARE(picker->property("BackgroundColor").value<QColor>(), QColor(0xE9, 0xE9, 0xE9));
    QCOMPARE(picker->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    // Without this attribute, closing a picker could quit the application when it is the last
    // window with the attribute set.
    QVERIFY(!picker->testAttribute(Qt::WA_QuitOnClose));
}

void tst_PickerWindows::controls_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("areaRect");
    QTest::addColumn<int>("closeTop");
    QTest::addColumn<Accessors>("frame");
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<QList<QRect>>("labelRects");
    QTest::addColumn<QList<int>>("termCounts");
    QTest::addColumn<QStringList>("firstTerms");
    QTest::addColumn<QStringList>("lastTerms");

    // Every family label sits at x 20, 171 wide and 20 high, so its right edge is at 191 in every
    // row.
    auto labelRects = [](const QList<int> &tops) {
        QList<QRect> rects;
        for (int top : tops)
            rects << QRect(20, top, 171, 20);
        return rects;
    };
    // Genre rows are 34 px apart, starting at y 110; the Use button, popup and label of a row
    // share its top.
    const QList<int> genreTops{110, 144, 178, 212, 246, 280, 314};
    QTest::newRow("genre") << Which::Genre << "Genre:" << QRect(76, 8, 589, 90) << 360
                           << PICKER_FRAME(winGenre, lblGenre, txtGenre)
                           << QList<Row>{PICKER_ROW(winGenre, btnUseRockMetal, popRockMetal, lblRockMetal),
                                         PICKER_ROW(winGenre, btnUseElectronicDance, popElectronicDance,
                                                    lblElectronicDance),
                                         PICKER_ROW(winGenre, btnUsePopRnBSoul, popPopRnBSoul, lblPopRnBSoul),
                                         PICKER_ROW(winGenre, btnUseHipHopRap, popHipHopRap, lblHipHopRap),
                                         PICKER_ROW(winGenre, btnUseCountryFolkAmericana,
                                                    popCountryFolkAmericana, lblCountryFolkAmericana),
                                         PICKER_ROW(winGenre, btnUseJazzBlues, popJazzBlues, lblJazzBlues),
                                         PICKER_ROW(winGenre, btnUseAtmosphericSoundtrack,
                                                    popAtmosphericSoundtrack, lblAtmosphericSoundtrack)}
                           << QStringList{"Rock, Metal:",
                                          "Electronic & Dance (EDM):",
                                          "Pop, RnB, Soul:",
                                          "Hip-Hop and Rap:",
                                          "Country, Folk, Americana:",
                                          "Jazz and Blues:",
                                          "Atmospheric & Soundtrack:"}
                           << genreTops << labelRects(genreTops) << QList<int>{14, 13, 11, 8, 8, 9, 8}
                           << QStringList{"Rock",    "Electronic", "Pop",        "Hip-Hop",
                                          "Country", "Jazz",       "Atmospheric"}
                           << QStringList{"Rockabilly",    "Hardstyle",   "Bedroom Pop",    "Old School",
                                          "Western Swing", "Smooth Jazz", "Gregorian Chant"};

    const QList<int> moodTops{108, 142, 176, 210, 244, 278};
    QList<QRect> moodLabels = labelRects(moodTops);
    // This label starts at x 8 and is 183 wide, so it still ends at x 191 like the others.
    moodLabels[4] = QRect(8, 244, 183, 20); // the longest label, ending where the others do
    QTest::newRow("mood")
        << Which::Mood << "Mood:" << QRect(76, 6, 589, 90) << 320 << PICKER_FRAME(winMood, lblMood, txtMood)
        << QList<Row>{PICKER_ROW(winMood, btnUseighEnergyIntense, popHighEnergyIntense, lblHighEnergyIntense),
                      PICKER_ROW(winMood, btnUseDarkAndSerious, popDarkAndSerious, lblDarkAndSerious),
                      PICKER_ROW(winMood, btnUsePositiveAndPlayful, popPositiveAndPlayful,
                                 lblPositiveAndPlayful),
                      PICKER_ROW(winMood, btnUseAtmosphericAndSpatial, popAtmosphericAndSpatial,
                                 lblAtmosphericAndSpatial),
                      PICKER_ROW(winMood, btnUseCharacterDriven, popCharacterDriven, lblCharacterDriven),
                      PICKER_ROW(winMood, btnUseUsefulModifiers, popUsefulModifiers, lblUsefulModifiers)}
        << QStringList{"High Energy & Intense:",        "Dark and Serious:",
                       "Positive and Playful:",         "Atmospheric and Spatial:",
                       "Character-Driven (Narrative):", "Useful Modifiers:"}
        << moodTops << moodLabels << QList<int>{9, 9, 9, 9, 9, 4}
        << QStringList{"High Energy", "Dark", "Positive", "Atmospheric", "Heroic", "Slow-burn"}
        << QStringList{"Bombastic", "Eerie", "Sassy", "Lo-fi", "Introverted", "Futuristic"};

    const QList<int> styleTops{108, 142, 176, 210, 244};
    QTest::newRow("style")
        << Which::Style << "Style:" << QRect(76, 6, 589, 90) << 288
        << PICKER_FRAME(winStyle, lblStyle, txtStyle)
        << QList<Row>{PICKER_ROW(winStyle, btnUseiVocalStylesAndDelivery, popVocalStylesAndDelivery,
                                 lblVocalStylesAndDelivery),
                      PICKER_ROW(winStyle, btnUseInstrumentalArrangement, popInstrumentalArrangement,
                                 lblInstrumentalArrangement),
                      PICKER_ROW(winStyle, btnUseAestheticsAndEras, popAestheticsAndEras,
                                 lblAestheticsAndEras),
                      PICKER_ROW(winStyle, btnUseRhythmAndGroove, popRhythmAndGroove, lblRhythmAndGroove),
                      PICKER_ROW(winStyle, btnUseFantasyAndRPG, popFantasyAndRPG, lblFantasyAndRPG)}
        << QStringList{"Vocal Styles and Delivery:", "Instrumental Arrangement:", "Aesthetics and Eras:",
                       "Rhythm and Groove:", "Fantasy and RPG:"}
        << styleTops << labelRects(styleTops) << QList<int>{13, 8, 8, 7, 7}
        << QStringList{"A Cappella", "Acoustic / Unplugged", "Hi-Fi (High Fidelity)", "Up-tempo / Fast",
                       "Bardic"}
        << QStringList{"Duet- Female/Female", "Synth-Heavy", "Distorted / Fuzz", "Breakbeat", "Tribal"};
}

void tst_PickerWindows::controls()
{
    QFETCH(Which, which);
    QFETCH(QString, caption);
    QFETCH(QRect, areaRect);
    QFETCH(int, closeTop);
    QFETCH(Accessors, frame);
    QFETCH(QList<Row>, rows);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, tops);
    QFETCH(QList<QRect>, labelRects);
    QFETCH(QList<int>, termCounts);
    QFETCH(QStringList, firstTerms);
    QFETCH(QStringList, lastTerms);

    // chopped(1) drops the colon: "Genre:" gives "txtGenre" for the area and "lblGenre" for its
    // caption label.
    const QString area = QStringLiteral("txt") + caption.chopped(1);
    const QString captionLabel = QStringLiteral("lbl") + caption.chopped(1);
    QStringList expectedNames{"btnCancel", "btnSave", captionLabel, area};
    // The area is the window layer's QPlainTextEdit, which fits its wrap mode before a paste.
    QStringList expectedClasses{"DesktopCustomButton", "DesktopCustomButton", "QLabel", "PlainTextArea"};
    for (const Row &row : rows) {
        expectedNames << row.use << row.popup << row.label;
        expectedClasses << "DesktopCustomButton"
                        << "QComboBox"
                        << "QLabel";
    }

    PickerWindow *picker = Picker(which);
    // The controls, in creation order, each with its place as its tab index.
    QStringList names, classes, tabStops;
    QList<QObject *> controls;
    // children() keeps creation order; non-widget children are skipped, and each widget's TabIndex
    // property must equal its position, counting from 0.
    for (QObject *child : picker->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control)
            continue;
        QCOMPARE(control->property("TabIndex").toInt(), names.size());
        controls << control;
        names << control->objectName();
        classes << control->metaObject()->className();
        // Only controls whose focus policy includes Tab focus are recorded, to compare with the
        // popup list below.
        if (control->focusPolicy() & Qt::TabFocus)
            tabStops << control->objectName();
        // Every control is enabled when the picker opens; the failure message names the control.
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    }
    QCOMPARE(names, expectedNames);
    QCOMPARE(classes, expectedClasses);
    // Each accessor finds its own window's control of its name: the pickers share names with
    // the main window (txtGenre, txtMood, lblMood...) and never reach across.
    QList<QObject *> accessed = frame(picker);
    for (const Row &row : rows)
        accessed += row.accessors(picker);
    QCOMPARE(accessed, controls);
    // Index 3 is the area, after CANCEL, SAVE and the caption in the frame accessor's order.
    QCOMPARE(accessed.at(3), static_cast<QObject *>(picker->Area()));
    // Only the popups take the focus by the Tab key, top to bottom.
    QStringList popups;
    for (const Row &row : rows)
        popups << row.popup;
    QCOMPARE(tabStops, popups);

    // The frame controls.
    auto *label = picker->findChild<QLabel *>(captionLabel);
    QCOMPARE(label->text(), caption);
    // The caption label shares the area's top, at x 20, 44 wide.
    QCOMPARE(label->geometry(), QRect(20, areaRect.top(), 44, 20));
    QCOMPARE(picker->Area()->geometry(), areaRect);
    QVERIFY(!picker->Area()->isReadOnly());
    // Tab moves the focus instead of typing a tab into the area, so the popups stay reachable from
    // the keyboard.
    QVERIFY(picker->Area()->tabChangesFocus());
    QCOMPARE(picker->Area()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(picker->Area()->palette().color(QPalette::Text), QColor(0x00, 0x00, 0x00));
    QCOMPARE(picker->btnSave()->caption(), QStringLiteral("SAVE"));
    // SAVE spans x 493 to 573 and CANCEL x 585 to 665, ending on the area's right edge
    // (76+589=665).
    QCOMPARE(picker->btnSave()->geometry(), QRect(493, closeTop, 80, 22));
    QCOMPARE(picker->btnSave()->buttonStyle(), ButtonStyle::Go);
    QCOMPARE(picker->btnCancel()->caption(), QStringLiteral("CANCEL"));
    QCOMPARE(picker->btnCancel()->geometry(), QRect(585, closeTop, 80, 22));
    QCOMPARE(picker->btnCancel()->buttonStyle(), ButtonStyle::Standard);

    // The family rows.
    QStringList shownLabels, shownFirst, shownLast;
    QList<int> counts;
    for (int i = 0; i < rows.size(); ++i) {
        auto *use = picker->findChild<DesktopCustomButton *>(rows[i].use);
        auto *popup = picker->findChild<QComboBox *>(rows[i].popup);
        auto *rowLabel = picker->findChild<QLabel *>(rows[i].label);
        QCOMPARE(use->caption(), QStringLiteral("Use"));
        QCOMPARE(use->buttonStyle(), ButtonStyle::Pale);
        // Use spans 600 to 665 and the popup 203 to 588, leaving 12 px before Use; labels end at
        // 191, leaving 12 px before the popup.
        QCOMPARE(use->geometry(), QRect(600, tops[i], 65, 22));
        QCOMPARE(popup->geometry(), QRect(203, tops[i], 385, 20));
        QCOMPARE(rowLabel->geometry(), labelRects[i]);
        QVERIFY(rowLabel->alignment() & Qt::AlignRight);
        QCOMPARE(rowLabel->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x00));
        // Each popup opens on its first term, which the firstTerms column names.
        QCOMPARE(popup->currentIndex(), 0);
        shownLabels << rowLabel->text();
        shownFirst << popup->currentText();
        shownLast << popup->itemText(popup->count() - 1);
        counts << popup->count();
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(counts, termCounts);
    QCOMPARE(shownFirst, firstTerms);
    QCOMPARE(shownLast, lastTerms);
}

void tst_PickerWindows::termsAreCleanAndUnique()
{
    // Terms are joined with ", ", so none may hold a comma or a line break; no term repeats
    // within a picker, letter case ignored.
    const QMap<Which, int> totals{{Which::Genre, 71}, {Which::Mood, 49}, {Which::Style, 43}};
    for (Which which : kAllPickers) {
        QSet<QString> seen;
        int total = 0;
        for (QComboBox *popup : Popups(Picker(which))) {
            for (int row = 0; row < popup->count(); ++row) {
                const QString term = popup->itemText(row);
                // Failure messages name the picker and the term, for example "genre: Rock".
                const QByteArray where = QByteArray(NameOf(which)) + ": " + term.toUtf8();
                QVERIFY2(!term.isEmpty() && term == term.trimmed(), where.constData());
                QVERIFY2(!term.contains(QLatin1Char(',')) && !term.contains(QLatin1Char('\n')) &&
                             !term.contains(QLatin1Char('\r')),
                         where.constData());
                // The set holds lowercase terms, so "Rock" and "rock" in one picker count as a
                // repeat.
                QVERIFY2(!seen.contains(term.toLower()), where.constData());
                seen.insert(term.toLower());
                ++total;
            }
        }
        QCOMPARE(total, totals.value(which));
    }
}

void tst_PickerWindows::useAppends_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after"); // with %1 for the first family's first term
    const struct
    {
        const char *name;
        QString before;
        QString after;
    } cases[] = {
        {"empty", QString(), QStringLiteral("%1")},
        {"one blank", QStringLiteral(" "), QStringLiteral(" , %1")},
        {"only a line break", QStringLiteral("\n"), QStringLiteral("\n, %1")},
        {"trailing separator", QStringLiteral("Rock, "), QStringLiteral("Rock, , %1")},
        {"ends in a line break", QStringLiteral("a\nb\n"), QStringLiteral("a\nb\n, %1")},
        {"duplicate", QStringLiteral("%1"), QStringLiteral("%1, %1")},
        {"no-break space", QString::fromUtf8("x\u00A0y"), QString::fromUtf8("x\u00A0y, %1")},
    };
    for (Which which : kAllPickers)
        for (const auto &c : cases)
            QTest::addRow("%s: %s", NameOf(which), c.name) << which << c.before << c.after;
}

void tst_PickerWindows::useAppends()
{
    QFETCH(Which, which);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString mainBefore = MainText(which);
    PickerWindow *picker = Picker(which);
    const QString term = picker->FamilyPopup(0)->currentText();
    // arg is applied only when a placeholder exists, as QString::arg on text without one warns and
    // leaves it unchanged.
    picker->Area()->setPlainText(before.contains(QLatin1String("%1")) ? before.arg(term) : before);
    Press(picker->FamilyButton(0));
    QCOMPARE(AreaText(picker), after.arg(term));
    // Use leaves the popup on its selected term.
    QCOMPARE(picker->FamilyPopup(0)->currentIndex(), 0);
    QCOMPARE(MainText(which), mainBefore); // only SAVE reaches the main window
}

void tst_PickerWindows::everyUseButtonReadsItsOwnRow()
{
    for (Which which : kAllPickers) {
        PickerWindow *picker = Picker(which);
        const QList<QComboBox *> popups = Popups(picker);
        for (int i = 0; i < popups.size(); ++i) {
            picker->Area()->clear();
            // Choosing each row's last term means a button that read another row, or row 0's
            // default, would append a different term.
            popups[i]->setCurrentIndex(popups[i]->count() - 1);
            Press(picker->FamilyButton(i));
            QCOMPARE(AreaText(picker), popups[i]->itemText(popups[i]->count() - 1));
            // The row goes back to its first term, so the presses after the loop read known
            // values.
            popups[i]->setCurrentIndex(0);
        }
        // Terms follow the order of the presses, not of the rows.
        picker->Area()->clear();
        Press(picker->FamilyButton(popups.size() - 1));
        Press(picker->FamilyButton(0));
        QCOMPARE(AreaText(picker),
                 popups.last()->currentText() + QStringLiteral(", ") + popups[0]->currentText());
    }
}

void tst_PickerWindows::saveAndCancelRoundTrip_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("text");
    const struct
    {
        const char *name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"blanks around", QStringLiteral("  Rock, Pop  ")},
        {"several lines", QStringLiteral("Rock,\nPop\n\nJazz")},
        {"no-break space and line separator", QString::fromUtf8("Lo\u00A0Fi\u2028Drill\tx")},
        {"long", QStringLiteral("Drum & Bass (DnB), ").repeated(5000)},
    };
    for (Which which : kAllPickers)
        for (const auto &c : cases)
            QTest::addRow("%s: %s", NameOf(which), c.name) << which << c.text;
}

void tst_PickerWindows::saveAndCancelRoundTrip()
{
    QFETCH(Which, which);
    QFETCH(QString, text);
    SetMainText(which, text);
    QCOMPARE(MainText(which), text);

    // Opening copies the field; SAVE with nothing changed writes the very same text back.
    PickerWindow *picker = Picker(which);
    // Picker opens a fresh window here, since the field was just set and no picker is open after
    // cleanup.
    QCOMPARE(AreaText(picker), text);
    Press(picker->btnSave());
    QCOMPARE(MainText(which), text);

    // CANCEL after Use presses leaves the field; the next opening shows the field again.
    picker = Picker(which);
    QCOMPARE(AreaText(picker), text);
    Press(picker->FamilyButton(0));
    Press(picker->FamilyButton(1));
    // Two Use presses always change the area, so this holds even for the empty case.
    QVERIFY(AreaText(picker) != text);
    Press(picker->btnCancel());
    QCOMPARE(MainText(which), text);

    // SAVE hands over the gathered text whole.
    picker = Picker(which);
    QCOMPARE(AreaText(picker), text);
    Press(picker->FamilyButton(0));
    // The core append function gives the expected text, the same join that the useAppends cases
    // trace.
    const QString gathered = AppendPickerTerm(text, picker->FamilyPopup(0)->currentText());
    QCOMPARE(AreaText(picker), gathered);
    Press(picker->btnSave());
    QCOMPARE(MainText(which), gathered);
    // Reopening after SAVE copies the field back, so the saved text shows in the new window
    // unchanged.
    QCOMPARE(AreaText(Picker(which)), gathered); // and it comes back whole
}

void tst_PickerWindows::saveReplacesMainTextTypedMeanwhile()
{
    // Only the single-line pickers are used; the main style area has its example-text handling,
    // tested separately.
    for (Which which : {Which::Genre, Which::Mood}) {
        SetMainText(which, QStringLiteral("before"));
        PickerWindow *picker = Picker(which);
        picker->Area()->setPlainText(QStringLiteral("picked"));
        SetMainText(which, QStringLiteral("typed meanwhile"));
        Press(picker->btnCancel());
        // CANCEL writes nothing, so text typed into the main field while the picker was open
        // stays.
        QCOMPARE(MainText(which), QStringLiteral("typed meanwhile"));

        picker = Picker(which);
        // The next opening copies the field as it is now, not what the previous picker held.
        QCOMPARE(AreaText(picker), QStringLiteral("typed meanwhile"));
        picker->Area()->clear();
        SetMainText(which, QStringLiteral("typed again"));
        Press(picker->btnSave()); // an empty area empties the field
        QCOMPARE(MainText(which), QString());
    }
}

void tst_PickerWindows::lineBreaksTheAreaCannotHoldGoBackUnchanged()
{
    // A single-line field can hold carriage returns and paragraph separators (a preset may bring
    // them); the area shows them as line feeds, yet SAVE gives back the field's own text.
    const QString text =
        QStringLiteral("Rock\r\nPop\rJazz") + QChar(QChar::ParagraphSeparator) + QStringLiteral("Soul");
    for (Which which : {Which::Genre, Which::Mood}) {
        SetMainText(which, text);
        QCOMPARE(MainText(which), text);
        Press(Picker(which)->btnSave());
        QCOMPARE(MainText(which), text);

        PickerWindow *picker = Picker(which);
        Press(picker->FamilyButton(0));
        Press(picker->FamilyButton(1));
        // The expected text is built on the field's own text with its carriage returns, not on the
        // line feeds the area shows.
        const QString gathered =
            AppendPickerTerm(AppendPickerTerm(text, picker->FamilyPopup(0)->currentText()),
                             picker->FamilyPopup(1)->currentText());
        Press(picker->btnSave());
        QCOMPARE(MainText(which), gathered);

        // Once the user edits the area, its own text is what SAVE hands over.
        picker = Picker(which);
        // appendPlainText starts a new paragraph, so the area's text now differs from the field
        // and holds line feeds only.
        picker->Area()->appendPlainText(QStringLiteral("typed"));
        const QString edited = AreaText(picker);
        Press(picker->btnSave());
        QCOMPARE(MainText(which), edited);
    }
}

void tst_PickerWindows::styleOpeningWithExampleText_data()
{
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QString>("opened");
    const QString example = ExampleStyleText();
    QCOMPARE(example, QStringLiteral("Folk, Whimsical, Flute, Guitar, and Tambourine, Playful Acoustic"));
    // The example text, in any letter case, opens as an empty area; any other text, blanks
    // included, is copied as it stands.
    QTest::newRow("as shown at start") << example << QString();
    QTest::newRow("capitals") << example.toUpper() << QString();
    QTest::newRow("small letters") << example.toLower() << QString();
    QTest::newRow("blanks copied") << "  "
                                   << "  ";
    QTest::newRow("example and more") << example + "\nBanjo" << example + "\nBanjo";
    QTest::newRow("own text") << "Bardic"
                              << "Bardic";
}

void tst_PickerWindows::styleOpeningWithExampleText()
{
    QFETCH(QString, mainText);
    QFETCH(QString, opened);
    SetMainText(Which::Style, mainText);
    auto *style = winStyle();
    QCOMPARE(AreaText(style), opened);
    QCOMPARE(MainText(Which::Style), mainText); // opening changes nothing of the main window
    // The Fantasy and RPG row opens on "Bardic", so the area becomes "Bardic", or "Bardic, Bardic"
    // after the own-text row.
    Press(style->btnUseFantasyAndRPG());
    QCOMPARE(AreaText(style), AppendPickerTerm(opened, QStringLiteral("Bardic")));
}

void tst_PickerWindows::styleSaveKeepsMainAreaColour()
{
    // A main style area still grey from the example shows the saved terms in grey.
    QPlainTextEdit *mainStyle = winMain()->txtStyle();
    const QColor grey(0x55, 0x55, 0x55);
    // The main area's text colour is set to the grey, as after showing the example.
    SetFixedTextColor(mainStyle, grey);
    SetMainText(Which::Style, ExampleStyleText());
    auto *style = winStyle();
    Press(style->btnUseiVocalStylesAndDelivery());
    Press(style->btnSave());
    // The example text opened as an empty area, so one press gives just the first vocal term and
    // SAVE writes that alone.
    QCOMPARE(MainText(Which::Style), QStringLiteral("A Cappella"));
    QCOMPARE(mainStyle->palette().color(QPalette::Text), grey);
    // Black is set back so later tests do not find a grey main style area.
    SetFixedTextColor(mainStyle, QColor(0x00, 0x00, 0x00));
}

void tst_PickerWindows::sharedInstance_data()
{
    QTest::addColumn<Which>("which");
    for (Which which : kAllPickers)
        QTest::newRow(NameOf(which)) << which;
}

void tst_PickerWindows::sharedInstance()
{
    QFETCH(Which, which);
    SetMainText(which, QStringLiteral("first"));
    Press(MainButton(which));
    // Pressing the main button opened exactly one picker, and Picker returns that same window
    // instead of building another.
    QCOMPARE(OpenPickers().size(), 1);
    QPointer<PickerWindow> picker = Picker(which);
    QCOMPARE(Picker(which), picker.data());
    QCOMPARE(AreaText(picker), QStringLiteral("first"));

    // A second press brings the same window forward as the user left it, without reloading.
    picker->FamilyPopup(1)->setCurrentIndex(2);
    picker->Area()->setPlainText(QStringLiteral("gathered"));
    SetMainText(which, QStringLiteral("changed meanwhile"));
    Press(MainButton(which));
    Press(MainButton(which));
    QCOMPARE(Picker(which), picker.data());
    QCOMPARE(OpenPickers().size(), 1);
    QVERIFY(picker->isVisible());
    QCOMPARE(AreaText(picker), QStringLiteral("gathered"));
    QCOMPARE(picker->FamilyPopup(1)->currentIndex(), 2);

    // After SAVE the very next request builds a new window, loaded afresh, first rows selected;
    // the closed window, not yet deleted, is no longer the shared one.
    Press(picker->btnSave());
    // SAVE hides the window but it is deleted only later, so the pointer is still set here.
    QVERIFY(!picker.isNull());
    QVERIFY(!picker->isVisible());
    PickerWindow *next = Picker(which);
    QVERIFY(next != picker.data());
    // The new window copies the field, which SAVE set to "gathered", and its popups start again on
    // their first rows.
    QCOMPARE(AreaText(next), QStringLiteral("gathered"));
    QCOMPARE(next->FamilyPopup(1)->currentIndex(), 0);
    // The old window must be deleted once events are processed, or the test fails after the wait.
    QTRY_VERIFY(picker.isNull());

    // Likewise after CANCEL, pressed straight away from the main window.
    QPointer<PickerWindow> cancelled(next);
    Press(next->btnCancel());
    Press(MainButton(which));
    QVERIFY(Picker(which) != cancelled.data());
    // The field still holds "gathered" from the earlier SAVE, so the new window opens with it.
    QCOMPARE(AreaText(Picker(which)), QStringLiteral("gathered"));
    QCOMPARE(OpenPickers().size(), 1);
}

void tst_PickerWindows::windowManagerCloseActsAsCancel()
{
    for (Which which : kAllPickers) {
        SetMainText(which, QStringLiteral("kept"));
        QPointer<PickerWindow> picker = Picker(which);
        // Waiting for exposure ensures the widget has a native window handle to send the close
        // event to.
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        Press(picker->FamilyButton(0));
        // What the window manager sends when the user closes the window from its frame.
        QCloseEvent close;
        // The event goes to the QWindow, as a window-frame close arrives, not to the widget.
        QCoreApplication::sendEvent(picker->windowHandle(), &close);
        QVERIFY(close.isAccepted());
        QVERIFY(!picker->isVisible());
        // The Use press changed only the area, and closing from the frame writes nothing back, as
        // CANCEL does.
        QCOMPARE(MainText(which), QStringLiteral("kept"));
        // Closing from the frame also releases the shared instance, so the next request builds a
        // new window.
        QVERIFY(Picker(which) != picker.data());
        QCOMPARE(AreaText(Picker(which)), QStringLiteral("kept"));
        QTRY_VERIFY(picker.isNull());
    }
}

void tst_PickerWindows::allThreeOpenDuringGenerationRun()
{
    for (Which which : kAllPickers)
        Press(MainButton(which));
    const QList<PickerWindow *> open = OpenPickers();
    QCOMPARE(open.size(), 3);
    for (PickerWindow *picker : open)
        QVERIFY(!picker->parentWidget());
    // No picker is modal, so all three and the main window remain usable together.
    QVERIFY(!QApplication::activeModalWidget());

    // A generation run switches off the main window's controls only; the pickers work on and
    // SAVE writes into the switched-off fields.
    ReadCommandLine::DisableAllControls(winMain());
    QVERIFY(!winMain()->txtGenre()->isEnabled());
    for (Which which : kAllPickers) {
        PickerWindow *picker = Picker(which);
        QVERIFY(picker->isEnabled() && picker->Area()->isEnabled() && picker->FamilyPopup(0)->isEnabled());
        Press(picker->FamilyButton(0));
        const QString gathered = AreaText(picker);
        // The Use press put at least one term into the area, as each field was emptied in cleanup.
        QVERIFY(!gathered.isEmpty());
        Press(picker->btnSave());
        // SAVE writes even into the switched-off field.
        QCOMPARE(MainText(which), gathered);
    }
    // Each SAVE closed its picker, so none stays open.
    QVERIFY(OpenPickers().isEmpty());
    // Closing pickers never closes or hides the main window.
    QVERIFY(winMain()->isVisible());
}

ZOZADO_APP_TEST_MAIN(tst_PickerWindows)
#include "tst_picker_windows.moc"
