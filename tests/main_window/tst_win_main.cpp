// The main window as the user first sees it: its 50 instances, their texts, fonts, colours and
// anchoring, the state, the status line, control switching, the bindings and the shared instance.
#include "generation/generation_texts.h"
#include "main_window/main_menu_bar.h"
#include "main_window/win_main.h"
#include "providers/gemini_api.h"
#include "providers/groq_api.h"
#include "support/app_test_main.h"
#include "support/fake_chooser.h"
#include "support/log_capture.h"
#include "support/win_main_test_access.h"
#include "ui/control_table.h"
#include "ui/desktop_custom_button.h"
#include "ui/desktop_rectangle.h"
#include "ui/read_command_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include <limits>

namespace {

// The exact colours the checks expect: labels and fields draw black text, fields a white base, and
// the include frame a black border. Comparisons are exact, so a colour one step off fails.
const QColor kBlack(0, 0, 0);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Looked up on every call and never cached, because closing the shared window makes winMain()
// build a new one, and a cached widget would belong to the closed window.
QWidget *Content()
{
    return winMain()->centralWidget();
}

// Looks a control up by object name under the content area. Callers pass the result through
// QVERIFY before using it, so a name that matches nothing fails the row instead of crashing it.
QObject *Control(const QString &name)
{
    return ui::FindControl<QObject>(Content(), name);
}

// The text a control shows: a label's text, a field's or area's text, a caption, a popup's row.
QString ShownText(QObject *control)
{
    // Each cast is tried in turn and the first that succeeds gives the text. The order matters
    // only for a class that passes more than one of these casts.
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *field = qobject_cast<QLineEdit *>(control))
        return field->text();
    if (auto *area = qobject_cast<QPlainTextEdit *>(control))
        return area->toPlainText();
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box->text();
    if (auto *popup = qobject_cast<QComboBox *>(control))
        return popup->currentText();
    if (auto *button = qobject_cast<DesktopCustomButton *>(control))
        return button->caption();
    // A control of none of these kinds shows no text, so its expected text must be an empty
    // string.
    return QString();
}

// The fill a custom button shows left of its caption.
QColor FillOf(QWidget *button)
{
    // Renders the button into an image and samples it 4 pixels in from the left edge at half its
    // height, where the fill lies left of the caption. A button 22 high is sampled at (4, 11).
    const QImage image = button->grab().toImage();
    return image.pixelColor(4, image.height() / 2);
}

// Only fields and areas carry a placeholder. Labels, boxes, popups and buttons give an empty
// string, which equals the default hint of their rows.
QString Hint(QObject *control)
{
    if (auto *field = qobject_cast<QLineEdit *>(control))
        return field->placeholderText();
    if (auto *area = qobject_cast<QPlainTextEdit *>(control))
        return area->placeholderText();
    return QString();
}

// An accessor of the main window's, as one roster column.
using Accessor = QObject *(*)(const class winMain *);

} // namespace

// Lets the function pointer travel through a QtTest data column; addColumn<Accessor> and QFETCH
// need the type registered this way.
Q_DECLARE_METATYPE(Accessor)

class tst_WinMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before any other slot, so the window it creates, and the log it records,
    // are the ones every later slot uses.
    void initTestCase();
    // Feeds roster one row for each of the fifty children, in the order the window makes them.
    void roster_data();
    void roster();
    void windowFrame();
    void stateStartsAtItsInitialValues();
    void readyStatusShownAndLogged();
    void initialTexts_data();
    void initialTexts();
    void fontsAndColours_data();
    void fontsAndColours();
    void initialStates();
    void singleLineFieldsHoldAnyLength();
    void tabKeyTypesNothingAndMovesNoFocus();
    void anchoringAfterResize_data();
    void anchoringAfterResize();
    void buttonsDrawTheirStyles();
    void controlSwitching();
    void eventBindings();
    // Declared last so it runs last: QtTest runs the slots in declaration order, and this one
    // closes the window that all the others share.
    void sharedInstanceAndClosing();

private:
    // The lines logged while the window was first built. They are kept here so
    // readyStatusShownAndLogged can count the startup message without building a second window.
    QStringList mStartupLog;
};

void tst_WinMain::initTestCase()
{
    // The capture must exist before the first winMain() call, or the startup messages would be
    // logged before anything was listening.
    LogCapture log;
    QVERIFY(winMain());
    mStartupLog = log.lines();
    // Waits until the window is on screen, so grabs, geometry and childAt see a window that has
    // been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(winMain()));
}

// A roster row: the instance's name, its class and the accessor of the same name.
#define ROSTER_ROW(name, className)                                                                          \
    {                                                                                                        \
#name, className, [](const class winMain *w) -> QObject * { return w->name(); }                      \
    }

// The row tag is the 1-based creation position, zero-padded, then the instance name: the first row
// is "01 recInclude" and the last "50 btnGenerateMiniMax". roster reads both parts back out of the
// tag.
void tst_WinMain::roster_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<Accessor>("accessor");
    // The name feeds only the row tag. Just the class name and the accessor become columns.
    const struct
    {
        const char *name;
        const char *className;
        Accessor accessor;
    } roster[] = {
        ROSTER_ROW(recInclude, "DesktopRectangle"),
        ROSTER_ROW(txtZozadoResults, "PlainTextArea"),
        ROSTER_ROW(lblZozadoResults, "QLabel"),
        ROSTER_ROW(lblStatus, "QLabel"),
        ROSTER_ROW(Groq, "GroqAPI"),
        ROSTER_ROW(Gemini, "GeminiAPI"),
        ROSTER_ROW(lblHeading, "QLabel"),
        ROSTER_ROW(lblZozadoResults1, "QLabel"),
        ROSTER_ROW(txtSongName, "QLineEdit"),
        ROSTER_ROW(lblAuthor, "QLabel"),
        ROSTER_ROW(txtAuthor, "QLineEdit"),
        ROSTER_ROW(lblGenre, "QLabel"),
        ROSTER_ROW(txtGenre, "QLineEdit"),
        ROSTER_ROW(txtMood, "QLineEdit"),
        ROSTER_ROW(lblAtmosphere, "QLabel"),
        ROSTER_ROW(txtAtmosphere, "QLineEdit"),
        ROSTER_ROW(lblTempo, "QLabel"),
        ROSTER_ROW(txtTempo, "QLineEdit"),
        ROSTER_ROW(lblBPM, "QLabel"),
        ROSTER_ROW(lblVerseCount, "QLabel"),
        ROSTER_ROW(txtVerseCount, "QLineEdit"),
        ROSTER_ROW(lblBPM1, "QLabel"),
        ROSTER_ROW(popVocal, "QComboBox"),
        ROSTER_ROW(lblMood, "QLabel"),
        ROSTER_ROW(lblStyle, "QLabel"),
        ROSTER_ROW(txtStyle, "PlainTextArea"),
        ROSTER_ROW(txtTrackDescription, "PlainTextArea"),
        ROSTER_ROW(lblTrackDescription, "QLabel"),
        ROSTER_ROW(btnSavePresets, "DesktopCustomButton"),
        ROSTER_ROW(btnLoadPresets, "DesktopCustomButton"),
        ROSTER_ROW(btnCopy, "DesktopCustomButton"),
        ROSTER_ROW(btnSave, "DesktopCustomButton"),
        ROSTER_ROW(btnGenerate, "DesktopCustomButton"),
        ROSTER_ROW(btnTagsOnly, "DesktopCustomButton"),
        ROSTER_ROW(btnGenre, "DesktopCustomButton"),
        ROSTER_ROW(btnMood, "DesktopCustomButton"),
        ROSTER_ROW(btnStyle, "DesktopCustomButton"),
        ROSTER_ROW(lblMinimumLines, "QLabel"),
        ROSTER_ROW(popMinimumLines, "QComboBox"),
        ROSTER_ROW(ckbBridge, "QCheckBox"),
        ROSTER_ROW(ckbOutro, "QCheckBox"),
        ROSTER_ROW(ckbChorus, "QCheckBox"),
        ROSTER_ROW(ckbIntro, "QCheckBox"),
        ROSTER_ROW(lblInclude, "QLabel"),
        ROSTER_ROW(ckbPreChorus, "QCheckBox"),
        ROSTER_ROW(lblPersona, "QLabel"),
        ROSTER_ROW(txtPersona, "QLineEdit"),
        ROSTER_ROW(lblZozado, "QLabel"),
        ROSTER_ROW(btnClearZozado, "DesktopCustomButton"),
        ROSTER_ROW(btnGenerateMiniMax, "DesktopCustomButton"),
    };
    // Incremented before use, so the first row gets 1 and the %02d format gives "01".
    int position = 0;
    for (const auto &entry : roster)
        QTest::addRow("%02d %s", ++position, entry.name)
            << QString::fromLatin1(entry.className) << entry.accessor;
}

#undef ROSTER_ROW

// Checks one child of the content area: its position, object name, class, whether it is a widget,
// and that the accessor of the same name returns it.
void tst_WinMain::roster()
{
    QFETCH(QString, className);
    QFETCH(Accessor, accessor);
    // The row name holds the creation position and the instance name.
    const QStringList parts = QString::fromLatin1(QTest::currentDataTag()).split(QLatin1Char(' '));
    // "07 lblHeading" gives index 6 and name lblHeading. Splitting on a space works because no
    // instance name contains one.
    const int index = parts.at(0).toInt() - 1;
    const QString name = parts.at(1);

    // The children list is taken in creation order: index 0 must be the first object made.
    const QObjectList children = Content()->children();
    QCOMPARE(children.size(), 50);
    QCOMPARE(children.at(index)->objectName(), name);
    QCOMPARE(QString::fromLatin1(children.at(index)->metaObject()->className()), className);
    // Groq and Gemini are the two children that are not widgets. Every other child must be a
    // widget, which is why initialStates counts 48.
    const bool isClient = name == QLatin1String("Groq") || name == QLatin1String("Gemini");
    QCOMPARE(children.at(index)->isWidgetType(), !isClient);
    // The accessor of the same name finds this very instance.
    QCOMPARE(accessor(winMain()), children.at(index));
}

// Checks the window's title, design size, size limits, title-bar buttons, background grey and menu
// bar.
void tst_WinMain::windowFrame()
{
    auto *w = winMain();
    QCOMPARE(w->windowTitle(), QStringLiteral("Zerore Zozado - Helper"));
    // The design size of the content area. anchoringAfterResize grows it from here and returns to
    // it.
    QCOMPARE(w->centralWidget()->size(), QSize(1058, 688));
    QCOMPARE(w->centralWidget()->minimumSize(), QSize(64, 64));
    QCOMPARE(w->centralWidget()->maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(w->isVisible());
    QCOMPARE(w->palette().color(QPalette::Active, QPalette::Window), QColor(0xE9, 0xE9, 0xE9));
    QCOMPARE(w->palette().color(QPalette::Inactive, QPalette::Window), QColor(0xE9, 0xE9, 0xE9));
    // One bar for the application and the window.
    QCOMPARE(static_cast<QMenuBar *>(w->menuBar()), static_cast<QMenuBar *>(MainMenuBar()));
    QCOMPARE(App()->MenuBar(), MainMenuBar());
    QCOMPARE(MainMenuBar()->ItemNames().size(), 23);
    // A pixel of the content area shows the window's own grey.
    const QImage image = w->centralWidget()->grab().toImage();
    // The point (600, 5) lies right of the heading (x 9 to 367), left of the preset buttons (from
    // x 768) and above every control, so only the background is drawn there.
    QCOMPARE(image.pixelColor(600, 5), QColor(0xE9, 0xE9, 0xE9));
}

// Reads the window's private state through the test access class: the format and provider it
// starts with, zero counters, no text or structure gathered yet, no lyric or preset file, and no
// rate-limit timer.
void tst_WinMain::stateStartsAtItsInitialValues()
{
    auto *w = winMain();
    const WinMainTestAccess inside(w);
    QCOMPARE(inside.mActiveFormat(), QStringLiteral("Suno"));
    QCOMPARE(inside.mRateLimitProvider(), QStringLiteral("Groq"));
    QCOMPARE(inside.mContinuationAttempts(), qint64(0));
    QCOMPARE(inside.mRateLimitRetries(), qint64(0));
    QVERIFY(inside.mAccumulatedResponse().isEmpty());
    QVERIFY(inside.mStructureSequence().isEmpty());
    QVERIFY(!w->mLyricFile.has_value());
    QVERIFY(!w->mPresetFile.has_value());
    QVERIFY(inside.mRateLimitTimer().isNull());
}

// Checks that the ready message was shown and logged once at startup, then that a new status goes
// to both the label and the log.
void tst_WinMain::readyStatusShownAndLogged()
{
    QCOMPARE(winMain()->lblStatus()->text(), QStringLiteral("Ready. AI provider: Groq."));
    QCOMPARE(mStartupLog.count(QStringLiteral("Ready. AI provider: Groq.")), 1);

    const WinMainTestAccess inside(winMain());
    // A new capture starts empty, so its lines hold only what this slot logs.
    LogCapture log;
    inside.SetStatus(QStringLiteral("Tags template generated."));
    QCOMPARE(winMain()->lblStatus()->text(), QStringLiteral("Tags template generated."));
    QCOMPARE(log.lines(), QStringList{QStringLiteral("Tags template generated.")});

    // A body of megabytes shows its beginning on the label; the log keeps all of it.
    const QString huge = QStringLiteral("Groq request failed (200): ") + QString(5'000'000, u'x');
    inside.SetStatus(huge);
    // The label keeps the first kStatusLineMaxLength characters and adds a single ellipsis
    // character (U+2026). The log below gets the whole string.
    QCOMPARE(winMain()->lblStatus()->text(), huge.left(kStatusLineMaxLength) + QChar(0x2026));
    QCOMPARE(log.lines().last(), huge);
    // Puts back the startup text, so the window is left as the later slots expect it.
    inside.SetStatus(QStringLiteral("Ready. AI provider: Groq."));
}

void tst_WinMain::initialTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tooltip");
    // An empty string. It stands for "no text" in a row.
    const QString none;
    // Hint and tooltip default to empty, so most rows give only a name and a text.
    auto row = [](const char *name, const QString &text, const QString &hint = QString(),
                  const QString &tooltip = QString()) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << hint << tooltip;
    };
    row("txtZozadoResults", none);
    row("lblZozadoResults", "Zozado Results");
    row("lblHeading", "Zidor Urededi");
    row("lblZozadoResults1", "Song Name:");
    row("txtSongName", none, "Enter your song name here");
    row("lblAuthor", "Author:");
    row("txtAuthor", "Pellinor", "Enter your name here");
    row("lblGenre", "Genre:");
    row("txtGenre", none, "Enter your songs genre(s). Seperate them with commas.");
    row("txtMood", none, "Enter your songs mood. ie. whimsical/mischievous");
    row("lblAtmosphere", "Atmosphere:");
    // The trailing carriage return is part of the expected hint. The comparison is exact, so it
    // must stay in the row.
    row("txtAtmosphere", none, "Enter your songs atmosphere. ie. Whimsical Tavern Pop\r");
    row("lblTempo", "Tempo:");
    row("txtTempo", "100");
    row("lblBPM", "BPM");
    row("lblVerseCount", "Verses:");
    // The verse count field is the only row with a text, a hint and a tooltip all at once.
    row("txtVerseCount", "2", "2",
        "Verse count can not be less than 1 or greater than 4. The verse count does not include choruses, "
        "intros, or the outro.");
    row("lblBPM1", "Vocals:");
    row("popVocal", "Male");
    row("lblMood", "Mood:");
    row("lblStyle", "Style:");
    row("txtStyle", "Folk, Whimsical, Flute, Guitar, and Tambourine, Playful Acoustic");
    row("txtTrackDescription", none);
    row("lblTrackDescription", "Track Description");
    row("btnSavePresets", "SAVE PRESETS");
    row("btnLoadPresets", "LOAD PRESETS");
    row("btnCopy", "COPY");
    row("btnSave", "SAVE");
    row("btnGenerate", "Generate Suno");
    row("btnTagsOnly", "TAGS ONLY");
    // Three bullet characters (U+2022), the caption of the small picker buttons.
    row("btnGenre", QString::fromUtf8("\u2022\u2022\u2022"));
    row("btnMood", QString::fromUtf8("\u2022\u2022\u2022"));
    row("btnStyle", QString::fromUtf8("\u2022\u2022\u2022"));
    row("lblMinimumLines", "Minimum Line per verse:");
    // "8" is the item at index 6 of the list that runs from "2" to "10", which initialStates
    // checks.
    row("popMinimumLines", "8", none,
        "This is the minimum number of line you would like in each of the verses");
    row("ckbBridge", "Bridge");
    row("ckbOutro", "Outro");
    row("ckbChorus", "Chorus");
    row("ckbIntro", "Intro");
    row("lblInclude", "Include:");
    row("ckbPreChorus", "Pre-Chorus");
    row("lblPersona", "Persona:");
    row("txtPersona", none, "Leave blank if you don't want a persona specified\r");
    row("lblZozado", "Zozado");
    row("btnClearZozado", "Clear Zozado");
    row("btnGenerateMiniMax", "Generate MiniMax");
}

void tst_WinMain::initialTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QString, tooltip);
    QObject *control = Control(name);
    QVERIFY(control);
    QCOMPARE(ShownText(control), text);
    QCOMPARE(Hint(control), hint);
    // Every row names a widget, never the Groq or Gemini client, so the cast to QWidget holds.
    QCOMPARE(static_cast<QWidget *>(control)->toolTip(), tooltip);
}

void tst_WinMain::fontsAndColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family"); // as resolved on this machine
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("text");       // invalid: none fixed in code
    QTest::addColumn<QColor>("background"); // invalid: none fixed in code
    QTest::addColumn<int>("alignment");     // horizontal alignment, 0 for none to check

    const QString carlito = QStringLiteral("Carlito");
    const QColor none;
    const int left = Qt::AlignLeft, right = Qt::AlignRight;
    // Labels have black text and no fixed background, and all use Carlito, so a row gives only
    // size, weight, underline and alignment.
    auto label = [&](const char *name, int size, bool bold, bool underline, int align) {
        QTest::newRow(name) << QString::fromLatin1(name) << carlito << size << bold << underline << kBlack
                            << none << align;
    };
    label("lblZozadoResults", 14, true, false, left);
    label("lblStatus", 14, false, true, left);
    label("lblHeading", 24, true, false, left);
    label("lblZozadoResults1", 14, true, false, right);
    label("lblAuthor", 14, true, false, right);
    label("lblBPM", 14, true, false, left);
    label("lblBPM1", 14, true, false, right);
    label("lblTrackDescription", 14, true, false, left);
    label("lblMinimumLines", 14, true, false, right);
    label("lblInclude", 14, true, false, right);
    label("lblPersona", 14, true, false, right);
    label("lblZozado", 14, true, false, left);
    // Single-line inputs are never bold or underlined, sit on a white base and are left-aligned.
    // Only the text colour varies, as txtStyle's grey shows.
    auto input = [&](const char *name, int size, const QColor &text) {
        QTest::newRow(name) << QString::fromLatin1(name) << carlito << size << false << false << text
                            << kWhite << left;
    };
    input("txtSongName", 13, kBlack);
    input("txtTempo", 13, kBlack);
    input("txtPersona", 13, kBlack);
    input("txtStyle", 13, QColor(0x55, 0x55, 0x55));
    // Alignment 0 skips the alignment check for the two large text areas.
    QTest::newRow("txtZozadoResults")
        << "txtZozadoResults" << carlito << 14 << false << false << kBlack << kWhite << 0;
    QTest::newRow("txtTrackDescription")
        << "txtTrackDescription" << carlito << 14 << false << false << kBlack << kWhite << 0;
    QTest::newRow("popVocal") << "popVocal" << carlito << 13 << false << false << none << none << 0;
    QTest::newRow("btnGenerate") << "btnGenerate" << carlito << 14 << true << false << none << none << 0;
    // The checkbox family is found through the same design-font lookup the window uses, so the
    // expected value matches whatever font this machine resolves.
    const QString system = QFontInfo(ui::DesignFont(ui::SystemFont(14))).family();
    QTest::newRow("ckbIntro") << "ckbIntro" << system << 14 << true << false << none << none << 0;
}

void tst_WinMain::fontsAndColours()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(int, alignment);
    auto *control = qobject_cast<QWidget *>(Control(name));
    QVERIFY(control);
    const QFont font = control->font();
    // Compares the family the font actually resolved to, not the one requested. A font that falls
    // back on this machine fails here.
    QCOMPARE(QFontInfo(font).family(), family);
    // The sizes are set in pixels; a font sized in points would report -1 here.
    QCOMPARE(font.pixelSize(), size);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underline);
    QVERIFY(!font.italic());
    // Fixed colours read the same in every colour group, so dark appearance changes nothing.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (text.isValid()) {
            QCOMPARE(control->palette().color(group, QPalette::WindowText), text);
            QCOMPARE(control->palette().color(group, QPalette::Text), text);
        }
        if (background.isValid())
            QCOMPARE(control->palette().color(group, QPalette::Base), background);
    }
    // Zero means the row leaves alignment unchecked.
    if (alignment) {
        Qt::Alignment actual;
        if (auto *label = qobject_cast<QLabel *>(control))
            actual = label->alignment();
        else if (auto *field = qobject_cast<QLineEdit *>(control))
            actual = field->alignment();
        else
            actual = qobject_cast<QPlainTextEdit *>(control)->document()->defaultTextOption().alignment();
        // The mask keeps only the horizontal bits, so AlignLeft | AlignVCenter compares equal to
        // AlignLeft.
        QCOMPARE(int(actual & Qt::AlignHorizontal_Mask), alignment);
    }
}

void tst_WinMain::initialStates()
{
    auto *w = winMain();
    // Six vocal choices, the last "Full Choir", and the first is selected.
    QCOMPARE(w->popVocal()->count(), 6);
    QCOMPARE(w->popVocal()->itemText(5), QStringLiteral("Full Choir"));
    QCOMPARE(w->popVocal()->currentIndex(), 0);
    // Nine line counts, "2" through "10". Index 6 is "8", the text initialTexts expects.
    QCOMPARE(w->popMinimumLines()->count(), 9);
    QCOMPARE(w->popMinimumLines()->itemText(0), QStringLiteral("2"));
    QCOMPARE(w->popMinimumLines()->itemText(8), QStringLiteral("10"));
    QCOMPARE(w->popMinimumLines()->currentIndex(), 6);
    for (QCheckBox *box : {w->ckbIntro(), w->ckbPreChorus(), w->ckbChorus(), w->ckbBridge(), w->ckbOutro()})
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    // The include frame: black border 2 wide, rounded corners of 30 and the window's own grey as
    // its fill.
    QCOMPARE(w->recInclude()->borderColor(), kBlack);
    QCOMPARE(w->recInclude()->fillColor(), QColor(0xE9, 0xE9, 0xE9));
    QCOMPARE(w->recInclude()->borderWidth(), 2.0);
    QCOMPARE(w->recInclude()->cornerSize(), 30.0);

    // Counts only widgets: of the 50 children, the two API clients are skipped, leaving 48.
    int widgets = 0;
    for (QObject *child : Content()->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control)
            continue;
        ++widgets;
        QVERIFY2(control->isEnabled() && control->isVisible(), qPrintable(control->objectName()));
        // No widget accepts focus from the Tab key, which tabKeyTypesNothingAndMovesNoFocus relies
        // on.
        QVERIFY2(!(control->focusPolicy() & Qt::TabFocus), qPrintable(control->objectName()));
    }
    QCOMPARE(widgets, 48);
    // The section boxes are drawn above their frame, which was made first.
    const QWidget *topAtIntro = Content()->childAt(w->ckbIntro()->geometry().center());
    QCOMPARE(topAtIntro, static_cast<QWidget *>(w->ckbIntro()));
    // The frame holds the five boxes and nothing else of the window.
    const QRect frame = w->recInclude()->geometry();
    for (QCheckBox *box : {w->ckbIntro(), w->ckbPreChorus(), w->ckbChorus(), w->ckbBridge(), w->ckbOutro()})
        QVERIFY(frame.contains(box->geometry()));
}

void tst_WinMain::singleLineFieldsHoldAnyLength()
{
    QLineEdit *field = winMain()->txtSongName();
    // A QLineEdit allows 32767 characters by default. The window raises the limit to the largest
    // int, so the 40000 characters below are kept whole.
    QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
    const QString longName(40000, QLatin1Char('a'));
    field->setText(longName);
    QCOMPARE(field->text(), longName);
    // Leaves the song name field empty, as it starts.
    field->clear();
}

void tst_WinMain::tabKeyTypesNothingAndMovesNoFocus()
{
    auto *w = winMain();
    // Focus can only be set in an active window, so the slot waits for activation first.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // No control of the window is a tab stop, so Tab and Shift+Tab have nowhere to go.
    for (const char *name :
         {"txtSongName", "txtTempo", "txtZozadoResults", "txtStyle", "txtTrackDescription"}) {
        auto *control = qobject_cast<QWidget *>(Control(QLatin1String(name)));
        control->setFocus();
        // Focus arrives through events, so the check retries until it holds.
        QTRY_VERIFY(control->hasFocus());
        // The text is compared before and after the keys, so a tab character typed into a field or
        // area would show up.
        const QString before = ShownText(control);
        QTest::keyClick(control, Qt::Key_Tab);
        QTest::keyClick(control, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(ShownText(control), before);
        QCOMPARE(QApplication::focusWidget(), control);
    }
}

void tst_WinMain::anchoringAfterResize_data()
{
    QTest::addColumn<QRect>("design");
    // The grown rectangles show each control's anchoring: txtZozadoResults keeps its height, moves
    // down 60 and widens by 100; lblAuthor moves right 100 at the same width; recInclude stays
    // put.
    QTest::addColumn<QRect>("grown"); // the content area 100 wider and 60 taller
    auto row = [](const char *name, QRect design, QRect grown) { QTest::newRow(name) << design << grown; };
    row("recInclude", {538, 191, 480, 37}, {538, 191, 480, 37});
    row("txtZozadoResults", {9, 405, 1029, 233}, {9, 465, 1129, 233});
    row("lblZozadoResults", {9, 351, 100, 20}, {9, 351, 100, 20});
    row("lblStatus", {9, 650, 460, 20}, {9, 710, 560, 20});
    row("lblHeading", {9, 9, 358, 28}, {9, 9, 358, 28});
    row("lblZozadoResults1", {9, 42, 83, 20}, {9, 42, 83, 20});
    row("txtSongName", {95, 42, 364, 22}, {95, 42, 364, 22});
    row("lblAuthor", {540, 42, 83, 20}, {640, 42, 83, 20});
    row("txtAuthor", {626, 42, 364, 22}, {726, 42, 364, 22});
    row("lblGenre", {9, 74, 83, 20}, {9, 74, 83, 20});
    row("txtGenre", {95, 74, 364, 22}, {95, 74, 364, 22});
    row("txtMood", {95, 140, 364, 22}, {95, 140, 364, 22});
    row("lblAtmosphere", {9, 106, 83, 20}, {9, 106, 83, 20});
    row("txtAtmosphere", {95, 106, 364, 22}, {95, 106, 364, 22});
    row("lblTempo", {540, 75, 83, 20}, {640, 75, 83, 20});
    row("txtTempo", {626, 75, 45, 22}, {726, 75, 45, 22});
    row("lblBPM", {675, 75, 39, 20}, {775, 75, 39, 20});
    row("lblVerseCount", {720, 75, 60, 20}, {820, 75, 60, 20});
    row("txtVerseCount", {786, 75, 40, 22}, {886, 75, 40, 22});
    row("lblBPM1", {833, 75, 50, 20}, {933, 75, 50, 20});
    row("popVocal", {888, 75, 102, 22}, {988, 75, 102, 22});
    row("lblMood", {9, 140, 83, 20}, {9, 140, 83, 20});
    row("lblStyle", {540, 107, 83, 20}, {640, 107, 83, 20});
    row("txtStyle", {626, 107, 364, 65}, {726, 107, 364, 65});
    row("txtTrackDescription", {9, 252, 1029, 119}, {9, 252, 1129, 119});
    row("lblTrackDescription", {9, 230, 116, 20}, {9, 230, 116, 20});
    row("btnSavePresets", {768, 7, 102, 22}, {868, 7, 102, 22});
    row("btnLoadPresets", {882, 7, 102, 22}, {982, 7, 102, 22});
    row("btnCopy", {866, 650, 80, 22}, {966, 710, 80, 22});
    row("btnSave", {958, 650, 80, 22}, {1058, 710, 80, 22});
    row("btnGenerate", {588, 650, 120, 22}, {688, 710, 120, 22});
    row("btnTagsOnly", {481, 650, 96, 22}, {581, 710, 96, 22});
    row("btnGenre", {462, 74, 42, 22}, {462, 74, 42, 22});
    row("btnMood", {462, 140, 42, 22}, {462, 140, 42, 22});
    row("btnStyle", {996, 126, 42, 22}, {1096, 126, 42, 22});
    row("lblMinimumLines", {235, 210, 162, 20}, {235, 210, 162, 20});
    row("popMinimumLines", {402, 211, 48, 22}, {402, 211, 48, 22});
    row("ckbBridge", {844, 200, 74, 20}, {844, 200, 74, 20});
    row("ckbOutro", {930, 200, 74, 20}, {930, 200, 74, 20});
    row("ckbChorus", {641, 200, 78, 20}, {641, 200, 78, 20});
    row("ckbIntro", {556, 200, 78, 20}, {556, 200, 78, 20});
    row("lblInclude", {481, 198, 52, 20}, {481, 198, 52, 20});
    row("ckbPreChorus", {726, 200, 100, 20}, {726, 200, 100, 20});
    row("lblPersona", {9, 174, 83, 20}, {9, 174, 83, 20});
    row("txtPersona", {95, 174, 364, 22}, {95, 174, 364, 22});
    row("lblZozado", {9, 383, 116, 20}, {9, 383, 116, 20});
    row("btnClearZozado", {921, 381, 97, 22}, {1021, 381, 97, 22});
    row("btnGenerateMiniMax", {720, 650, 134, 22}, {820, 710, 134, 22});
}

void tst_WinMain::anchoringAfterResize()
{
    QFETCH(QRect, design);
    QFETCH(QRect, grown);
    auto *w = winMain();
    // The data tag is the control's object name.
    auto *control = qobject_cast<QWidget *>(Control(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(control);
    QCOMPARE(control->geometry(), design);

    const QSize startSize = w->size();
    // The window grows by the same amount as its content area: 1058 + 100 = 1158 and 688 + 60 =
    // 748.
    w->resize(startSize + QSize(100, 60));
    // Resizes are handled through events, so the size is polled until it arrives.
    QTRY_COMPARE(w->centralWidget()->size(), QSize(1158, 748));
    QCOMPARE(control->geometry(), grown);
    // Returns to the start size and checks that each control lands exactly on its design rectangle
    // again, leaving the window as the later slots expect it.
    w->resize(startSize);
    QTRY_COMPARE(w->centralWidget()->size(), QSize(1058, 688));
    QCOMPARE(control->geometry(), design);
}

void tst_WinMain::buttonsDrawTheirStyles()
{
    auto *w = winMain();
    // Pressed buttons are sampled at the same spot as resting ones: 4 pixels in, at half height.
    auto fillOf = FillOf;
    QCOMPARE(fillOf(w->btnSavePresets()), QColor(0x3A, 0x6B, 0xF2));
    QCOMPARE(fillOf(w->btnCopy()), QColor(0x3A, 0x6B, 0xF2));
    QCOMPARE(fillOf(w->btnGenerate()), QColor(0x00, 0x80, 0x00));
    QCOMPARE(fillOf(w->btnGenerateMiniMax()), QColor(0x00, 0x80, 0x00));
    QCOMPARE(fillOf(w->btnTagsOnly()), QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(fillOf(w->btnGenre()), QColor(0xFF, 0xFF, 0xDD));
    QCOMPARE(fillOf(w->btnClearZozado()), QColor(0xFF, 0xFF, 0xDD));

    // Released off the button, so that its handler (a save dialog) does not run; the fake
    // answers any dialog that opened all the same.
    FakeChooser chooser;
    QTest::mousePress(w->btnSave(), Qt::LeftButton);
    // While pressed, the button shows a lighter blue than its resting fill.
    QCOMPARE(fillOf(w->btnSave()), QColor(0x62, 0x89, 0xF6));
    // The release at (-5, -5) is off the button.
    QTest::mouseRelease(w->btnSave(), Qt::LeftButton, {}, QPoint(-5, -5));
    // No save dialog was asked for, so the press alone started nothing.
    QVERIFY(chooser.saveRequests.isEmpty());
    // After the release the button shows its resting fill again.
    QCOMPARE(fillOf(w->btnSave()), QColor(0x3A, 0x6B, 0xF2));
}

void tst_WinMain::controlSwitching()
{
    auto *w = winMain();
    // Returns the number of widget children together with the names of the enabled ones, so one
    // comparison checks both the count and which controls stayed on.
    auto switchedOn = [] {
        QStringList on;
        int total = 0;
        for (QObject *child : Content()->children()) {
            if (auto *control = qobject_cast<QWidget *>(child)) {
                ++total;
                if (control->isEnabled())
                    on << control->objectName();
            }
        }
        return qMakePair(total, on);
    };
    // True only if the bar, every menu and every item in every menu is enabled.
    auto menusUsable = [w] {
        if (!w->menuBar()->isEnabled())
            return false;
        for (QAction *menuAction : w->menuBar()->actions()) {
            if (!menuAction->isEnabled() || !menuAction->menu()->isEnabled())
                return false;
            for (QAction *item : menuAction->menu()->actions())
                if (!item->isEnabled())
                    return false;
        }
        return true;
    };

    // Turned off by hand first, to show that EnableAllControls turns it back on whatever state it
    // had before.
    w->txtGenre()->setEnabled(false); // off before: on again afterwards
    ReadCommandLine::DisableAllControls(w);
    // Of the 48 widgets, only the status label stays enabled.
    QCOMPARE(switchedOn(), qMakePair(48, QStringList{QStringLiteral("lblStatus")}));
    // The menus are left usable while the controls are off.
    QVERIFY(menusUsable());
    // Only the children are switched off; the window itself stays enabled.
    QVERIFY(w->isEnabled());
    QCOMPARE(w->txtStyle()->toPlainText(), winMain::ExampleStyleText()); // texts stay
    QVERIFY(w->ckbIntro()->isChecked());
    // Buttons show the disabled look.
    const QImage image = w->btnGenerate()->grab().toImage();
    // A disabled custom button draws grey at the point where it would draw its fill.
    QCOMPARE(image.pixelColor(4, image.height() / 2), QColor(0xB0, 0xB0, 0xB0));
    // The status line still speaks.
    WinMainTestAccess(w).SetStatus(QStringLiteral("Generating zozado with Groq..."));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Generating zozado with Groq..."));

    // A second call changes nothing: still only the status label is on.
    ReadCommandLine::DisableAllControls(w); // twice: as once
    QCOMPARE(switchedOn().second, QStringList{QStringLiteral("lblStatus")});

    ReadCommandLine::EnableAllControls(w);
    const auto after = switchedOn();
    // All 48 widgets are on again, txtGenre among them.
    QCOMPARE(after.second.size(), 48);
    QVERIFY(menusUsable());
    // The generate button draws its green again once it is enabled.
    QCOMPARE(FillOf(w->btnGenerate()), QColor(0x00, 0x80, 0x00));
    WinMainTestAccess(w).SetStatus(QStringLiteral("Ready. AI provider: Groq."));

    // Any letter case of the status label's name is spared; no window does nothing.
    QWidget other;
    auto *status = new QLabel(&other);
    // An upper-case name still matches the status label, so this label stays enabled.
    status->setObjectName(QStringLiteral("LBLSTATUS"));
    auto *field = new QLineEdit(&other);
    field->setObjectName(QStringLiteral("txtOther"));
    ReadCommandLine::DisableAllControls(&other);
    QVERIFY(status->isEnabled());
    QVERIFY(!field->isEnabled());
    // A null window is accepted by both calls, and neither one crashes.
    ReadCommandLine::DisableAllControls(nullptr);
    ReadCommandLine::EnableAllControls(nullptr);
    QWidget empty;
    ReadCommandLine::DisableAllControls(&empty);
    // A widget with no children keeps its own enabled state.
    QVERIFY(empty.isEnabled());
}

void tst_WinMain::eventBindings()
{
    // Each binding is checked by taking it apart (disconnect reports whether it existed) and
    // then made again, so the window keeps working.
    auto *w = winMain();
    using Handlers = WinMainTestAccess;
    // Pairs each button with the member function it should call. WinMainTestAccess exposes these
    // handlers as pointers to members of winMain.
    const struct
    {
        DesktopCustomButton *button;
        void (winMain::*handler)(DesktopCustomButton *);
    } buttons[] = {
        {w->btnSavePresets(), Handlers::btnSavePresets_Pressed},
        {w->btnLoadPresets(), Handlers::btnLoadPresets_Pressed},
        {w->btnCopy(), Handlers::btnCopy_Pressed},
        {w->btnSave(), Handlers::btnSave_Pressed},
        {w->btnGenerate(), Handlers::btnGenerate_Pressed},
        {w->btnTagsOnly(), Handlers::btnTagsOnly_Pressed},
        {w->btnGenre(), Handlers::btnGenre_Pressed},
        {w->btnMood(), Handlers::btnMood_Pressed},
        {w->btnStyle(), Handlers::btnStyle_Pressed},
        {w->btnClearZozado(), Handlers::btnClearZozado_Pressed},
        {w->btnGenerateMiniMax(), Handlers::btnGenerateMiniMax_Pressed},
    };
    for (const auto &entry : buttons) {
        // disconnect returns true only if exactly this connection existed, so a button wired to
        // another handler, or to none, fails here.
        QVERIFY2(QObject::disconnect(entry.button, &DesktopCustomButton::Pressed, w, entry.handler),
                 qPrintable(entry.button->objectName()));
        // Connects the button again, so later presses still reach their handler.
        QObject::connect(entry.button, &DesktopCustomButton::Pressed, w, entry.handler);
    }
    QVERIFY(QObject::disconnect(w->Groq(), &GroqAPI::ErrorReceived, w, Handlers::Groq_ErrorReceived));
    QVERIFY(QObject::disconnect(w->Groq(), &GroqAPI::ResponseReceived, w, Handlers::Groq_ResponseReceived));
    QObject::connect(w->Groq(), &GroqAPI::ErrorReceived, w, Handlers::Groq_ErrorReceived);
    QObject::connect(w->Groq(), &GroqAPI::ResponseReceived, w, Handlers::Groq_ResponseReceived);
    // A null receiver and a null method match any connection, so false means nothing at all is
    // connected to Gemini's two signals.
    QVERIFY(!QObject::disconnect(w->Gemini(), &GeminiAPI::ErrorReceived, nullptr, nullptr));
    QVERIFY(!QObject::disconnect(w->Gemini(), &GeminiAPI::ResponseReceived, nullptr, nullptr));
    // Of the single-line fields only the tempo and verse count report their changes.
    QVERIFY(!QObject::disconnect(w->txtSongName(), &QLineEdit::textChanged, w, nullptr));
    QVERIFY(!QObject::disconnect(w->txtPersona(), &QLineEdit::textChanged, w, nullptr));
    // True means the window does receive the tempo field's changes.
    QVERIFY(QObject::disconnect(w->txtTempo(), &QLineEdit::textChanged, w, nullptr));
    QVERIFY(QObject::disconnect(w->txtVerseCount(), &QLineEdit::textChanged, w, nullptr));
}

void tst_WinMain::sharedInstanceAndClosing()
{
    LogCapture log;
    class winMain *first = winMain();
    // A second call hands back the same window, not a new one.
    QCOMPARE(winMain(), first);
    // Nothing rebuilt the window, so no new ready message was logged.
    QVERIFY(!log.contains(QStringLiteral("Ready.")));

    // A QPointer becomes null once its object is deleted, which is how the slot watches the closed
    // window go.
    QPointer<class winMain> closed(first);
    // close returns true when the window accepted the close.
    QVERIFY(first->close());
    // The shared entry is gone at once; the next request builds a new window.
    class winMain *second = winMain();
    // Once the first window has closed, the next call builds a new window rather than returning
    // the old one.
    QVERIFY(second != first);
    QCOMPARE(second->lblStatus()->text(), QStringLiteral("Ready. AI provider: Groq."));
    // The new window logs its ready message once, as the first window did at startup.
    QCOMPARE(log.lines().count(QStringLiteral("Ready. AI provider: Groq.")), 1);
    // The closed window is deleted later, not during close, so the check retries until the pointer
    // is null.
    QTRY_VERIFY(closed.isNull()); // and the closed one is deleted
    // The new window has the same fifty children as the first.
    QCOMPARE(second->centralWidget()->children().size(), 50);
    // The new window uses the same application bar as the first.
    QCOMPARE(static_cast<QMenuBar *>(second->menuBar()), static_cast<QMenuBar *>(MainMenuBar()));
    // Closes the second window too, so none is left open when the test ends.
    second->close();
}

ZOZADO_APP_TEST_MAIN(tst_WinMain)
#include "tst_win_main.moc"
