// The window layer: building controls from a table, look-up by name, anchoring, the window
// properties, the custom button's four styles and the rounded rectangle.
#include "support/app_test_main.h"
#include "ui/anchoring.h"
#include "ui/control_table.h"
#include "ui/desktop_custom_button.h"
#include "ui/desktop_rectangle.h"
#include "ui/fixed_colors.h"
#include "ui/plain_text.h"
#include "ui/window_spec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

using namespace ui;

namespace {

// A receiver for bindings made by the builder.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Each Pressed binding appends the button that fired, so a test can check both how many
    // presses arrived and which control sent them.
    QList<DesktopCustomButton *> pressed;
    QList<QLineEdit *> changed;
    // Records the positions passed to the mouse-down handler. mouseDownReachesHandler expects them
    // in the text area's own coordinates, not in its viewport's.
    QList<QPoint> mouseDowns;
    // The mouse-down handler returns this value. When it is true, the test expects the area to
    // skip its own press handling, so its caret does not move.
    bool consumeMouseDown = false;

    void btnGo_Pressed(DesktopCustomButton *button) { pressed << button; }
    void txtField_TextChanged(QLineEdit *field) { changed << field; }
    // The area pointer is ignored. Only the position is kept, narrowed from qint64 to int to fit a
    // QPoint.
    bool txtArea_MouseDown(QPlainTextEdit *, qint64 x, qint64 y)
    {
        mouseDowns << QPoint(int(x), int(y));
        return consumeMouseDown;
    }
};

// The sample window and the palette checks share these colours, so a comparison can only fail if
// the builder changed the colour it was given.
const QColor kBlack(0, 0, 0);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// A plain window laid out at 400 by 300 with one control of every kind.
std::unique_ptr<QWidget> BuildSampleWindow(Receiver *receiver)
{
    auto window = std::make_unique<QWidget>();
    WindowSpec spec;
    // This is the design size that anchoring measures from. Every later resize in
    // anchoringFollowsResize is compared against 400 by 300.
    spec.contentSize = QSize(400, 300);
    spec.title = QStringLiteral("Sample");
    ApplyWindowSpec(window.get(), spec);
    // Entry order matters here: buildsEveryKindInTableOrder expects the window's children in
    // exactly this order. The object made by the Instance entry comes last.
    const std::vector<ControlEntry> controls = {
        Rectangle(QStringLiteral("recFrame"), QRect(10, 10, 100, 40))
            .BorderColor(kBlack)
            .FillColor(kWhite)
            .Frame(2, 30),
        Label(QStringLiteral("lblCaption"), QRect(10, 60, 100, 20))
            .TextColor(kBlack)
            .Text(QStringLiteral("<b>x</b>")),
        TextField(QStringLiteral("txtField"), QRect(120, 60, 100, 22))
            .BackgroundColor(kWhite)
            .TextColor(kBlack)
            .Text(QStringLiteral("100"))
            .Hint(QStringLiteral("hint\r"))
            .Anchored(AnchorLeft | AnchorTop | AnchorRight)
            .Bind(OnTextChanged(receiver, &Receiver::txtField_TextChanged)),
        TextArea(QStringLiteral("txtArea"), QRect(10, 100, 200, 80))
            .Text(QStringLiteral("area"))
            .Anchored(AnchorLeft | AnchorRight | AnchorBottom)
            .Bind(OnMouseDown(receiver, &Receiver::txtArea_MouseDown)),
        Popup(QStringLiteral("popChoice"), QRect(220, 100, 80, 22))
            .Rows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 2)
            .Anchored(AnchorTop | AnchorRight),
        CheckBox(QStringLiteral("ckbOption"), QRect(220, 130, 80, 20))
            .Text(QStringLiteral("Option"))
            .Checked(true),
        CustomButton(QStringLiteral("btnGo"), QRect(300, 260, 80, 22))
            .Style(ButtonStyle::Go)
            .Font(Calibri(14, true))
            .Text(QStringLiteral("GO"))
            .Anchored(AnchorRight | AnchorBottom)
            .Bind(OnPressed(receiver, &Receiver::btnGo_Pressed)),
        Instance(QStringLiteral("Client"), [](QWidget *content) { return new QObject(content); }),
    };
    // The tests below expect each control's settings to be applied before its handlers are bound.
    // Because of that order, the field's initial text raises no TextChanged.
    BuildControls(window.get(), controls);
    return window;
}

// QColor equality here includes alpha, so a half-transparent pixel does not match an opaque
// colour.
QColor Pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Scans row by row and stops at the first match. It compares rgb() only, so alpha is ignored. An
// empty image returns false.
bool HasPixelOf(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
    return false;
}

// Each style test gets the same free-standing 80 by 22 top-level button with a bold 14-pixel
// caption, so only the colours differ between rows.
std::unique_ptr<DesktopCustomButton> MakeButton(ButtonStyle style)
{
    auto button = std::make_unique<DesktopCustomButton>();
    button->setButtonStyle(style);
    button->setFont(DesignFont(Calibri(14, true)));
    button->setCaption(QStringLiteral("SAVE"));
    button->resize(80, 22);
    return button;
}

} // namespace

// QtTest runs each private slot as a test function. A slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class tst_WindowLayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buildsEveryKindInTableOrder();
    void lookUpStaysOnTheWindowsOwnControls();
    void appliesSettingsByKind();
    void singleLineFieldHoldsAnyLength();
    void bindsEventsAfterSettings();
    void mouseDownReachesHandler();
    void tabInTextAreaMovesFocusOrNothing();
    void areaWrapsLongRunsAnywhere_data();
    void areaWrapsLongRunsAnywhere();
    void anchoredRect_data();
    void anchoredRect();
    void anchoringFollowsResize();
    void windowSpecFixesFrameAndSize();
    void buttonLooks_data();
    void buttonLooks();
    void buttonPressedOnlyOnReleaseInside();
    void buttonNeverTakesFocus();
    void rectangleDrawsRoundedFrame();
    void checkBoxCaptionFitsItsWidth();
};

void tst_WindowLayer::buildsEveryKindInTableOrder()
{
    Receiver receiver;
    auto window = BuildSampleWindow(&receiver);
    QStringList names;
    QStringList classes;
    // children() lists objects in creation order, so the two lists show the order in which the
    // builder created the controls.
    for (QObject *child : window->children()) {
        names << child->objectName();
        classes << QString::fromLatin1(child->metaObject()->className());
    }
    QCOMPARE(names, (QStringList{"recFrame", "lblCaption", "txtField", "txtArea", "popChoice", "ckbOption",
                                 "btnGo", "Client"}));
    // metaObject() reports the most derived class. The area therefore shows up as its own
    // subclass, not as QPlainTextEdit.
    QCOMPARE(classes, (QStringList{"DesktopRectangle", "QLabel", "QLineEdit", "PlainTextArea", "QComboBox",
                                   "QCheckBox", "DesktopCustomButton", "QObject"}));
    // The area is a QPlainTextEdit for every caller that looks for one.
    QVERIFY(window->findChild<QPlainTextEdit *>(QStringLiteral("txtArea")));
}

void tst_WindowLayer::lookUpStaysOnTheWindowsOwnControls()
{
    Receiver receiver;
    auto first = BuildSampleWindow(&receiver);
    auto second = BuildSampleWindow(&receiver);
    // FindControl takes the class to look for as its template argument and the control name as its
    // string.
    auto *field = FindControl<QLineEdit>(first.get(), QStringLiteral("txtField"));
    QVERIFY(field);
    QCOMPARE(field->window(), first.get());
    // Two windows built from the same table get separate controls that share a name. A look-up on
    // one window must not return the other window's control.
    QVERIFY(FindControl<QLineEdit>(second.get(), QStringLiteral("txtField")) != field);
    // Wrong class or a name that exists only deeper down gives nothing.
    QVERIFY(!FindControl<QLabel>(first.get(), QStringLiteral("txtField")));
    // The new label is a child of recFrame, one level below the window. The test expects look-up
    // to miss it.
    auto *nested = new QLabel(FindControl<QWidget>(first.get(), QStringLiteral("recFrame")));
    nested->setObjectName(QStringLiteral("lblNested"));
    QVERIFY(!FindControl<QLabel>(first.get(), QStringLiteral("lblNested")));
    // A null window must give a null result, not a crash.
    QVERIFY(!FindControl<QLabel>(nullptr, QStringLiteral("lblCaption")));
}

void tst_WindowLayer::appliesSettingsByKind()
{
    Receiver receiver;
    auto window = BuildSampleWindow(&receiver);
    auto *label = FindControl<QLabel>(window.get(), QStringLiteral("lblCaption"));
    // With plain-text format the tags are shown as typed, not rendered as bold.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<b>x</b>"));
    // Reading the Inactive group checks that the text colour still holds when the window is not
    // the active one.
    QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText), kBlack);

    auto *field = FindControl<QLineEdit>(window.get(), QStringLiteral("txtField"));
    QCOMPARE(field->text(), QStringLiteral("100"));
    // The hint is stored as given: the trailing carriage return is neither trimmed nor converted.
    QCOMPARE(field->placeholderText(), QStringLiteral("hint\r"));
    QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), kWhite);
    // A text field is not a tab stop unless its entry asks for one.
    // tabInTextAreaMovesFocusOrNothing opts in with TabStop(true).
    QVERIFY(!(field->focusPolicy() & Qt::TabFocus));

    auto *area = FindControl<QPlainTextEdit>(window.get(), QStringLiteral("txtArea"));
    QCOMPARE(area->toPlainText(), QStringLiteral("area"));
    // Tab moves focus instead of inserting a tab character. The test below checks both outcomes.
    QVERIFY(area->tabChangesFocus());
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    auto *popup = FindControl<QComboBox>(window.get(), QStringLiteral("popChoice"));
    QVERIFY(!popup->isEditable());
    QCOMPARE(popup->count(), 3);
    // The second argument of Rows is a zero-based selection. With rows a, b, c, index 2 selects
    // "c".
    QCOMPARE(popup->currentText(), QStringLiteral("c"));

    auto *box = FindControl<QCheckBox>(window.get(), QStringLiteral("ckbOption"));
    QVERIFY(box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("Option"));

    auto *button = FindControl<DesktopCustomButton>(window.get(), QStringLiteral("btnGo"));
    QCOMPARE(button->caption(), QStringLiteral("GO"));
    // The Go style's fill. It is the same green as in the buttonLooks table.
    QCOMPARE(button->colors().fill, QColor(0x00, 0x80, 0x00));
    QCOMPARE(button->font().pixelSize(), 14);
    QVERIFY(button->font().bold());
    // QFontInfo reports the family the font actually resolved to, so this checks the face that is
    // really used, not the name that was requested.
    QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Carlito"));
}

void tst_WindowLayer::singleLineFieldHoldsAnyLength()
{
    Receiver receiver;
    auto window = BuildSampleWindow(&receiver);
    auto *field = FindControl<QLineEdit>(window.get(), QStringLiteral("txtField"));
    // QLineEdit's default maximum length is 32767. A 100000-character text would be cut to that
    // length unless the builder lifted the limit.
    const QString longText(100000, QLatin1Char('x'));
    field->setText(longText);
    QCOMPARE(field->text().size(), longText.size());
    // end(false) moves the cursor to the end without selecting anything, so the insert appends and
    // the length grows by exactly 2.
    field->end(false);
    field->insert(QStringLiteral("yz"));
    QCOMPARE(field->text().size(), longText.size() + 2);
}

void tst_WindowLayer::bindsEventsAfterSettings()
{
    Receiver receiver;
    auto window = BuildSampleWindow(&receiver);
    // The initial text was in place before TextChanged was bound.
    QVERIFY(receiver.changed.isEmpty());
    auto *field = FindControl<QLineEdit>(window.get(), QStringLiteral("txtField"));
    // A change made by code after building raises exactly one notification, and that notification
    // carries the field itself.
    field->setText(QStringLiteral("120"));
    QCOMPARE(receiver.changed, QList<QLineEdit *>{field});

    auto *button = FindControl<DesktopCustomButton>(window.get(), QStringLiteral("btnGo"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The click is sent only after the window is exposed. Press and release both land on the
    // button, so one Pressed is recorded.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(receiver.pressed, QList<DesktopCustomButton *>{button});
}

void tst_WindowLayer::mouseDownReachesHandler()
{
    Receiver receiver;
    auto window = BuildSampleWindow(&receiver);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *area = FindControl<QPlainTextEdit>(window.get(), QStringLiteral("txtArea"));
    const QPoint insideText(20, 10); // between the letters of "area"

    // The consumed case runs first, while the caret is still at position 0 where construction left
    // it. Any move would then show up.
    receiver.consumeMouseDown = true;
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, insideText);
    QCOMPARE(receiver.mouseDowns.size(), 1);
    // The click is given in viewport coordinates, but the handler receives the same point mapped
    // into the area.
    QCOMPARE(receiver.mouseDowns.first(), area->viewport()->mapTo(area, insideText));
    QCOMPARE(area->textCursor().position(), 0); // consumed: the area never placed its caret

    receiver.consumeMouseDown = false;
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, insideText);
    QCOMPARE(receiver.mouseDowns.size(), 2);
    // An ordinary press between the letters places the caret after at least one character.
    QVERIFY(area->textCursor().position() > 0); // not consumed: the area handles the press as usual
}

void tst_WindowLayer::tabInTextAreaMovesFocusOrNothing()
{
    QWidget window;
    const std::vector<ControlEntry> controls = {
        TextArea(QStringLiteral("txtArea"), QRect(0, 0, 200, 80)).Text(QStringLiteral("area")),
        Popup(QStringLiteral("popChoice"), QRect(0, 90, 80, 22)).Rows({QStringLiteral("a")}).TabStop(true),
    };
    BuildControls(&window, controls);
    auto *area = FindControl<QPlainTextEdit>(&window, QStringLiteral("txtArea"));
    auto *popup = FindControl<QComboBox>(&window, QStringLiteral("popChoice"));
    window.show();
    // Keyboard focus and key clicks need the window to be active, so the test waits for that
    // first.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // With a tab stop in the window, Tab goes there.
    area->setFocus();
    QTRY_VERIFY(area->hasFocus());
    QTest::keyClick(area, Qt::Key_Tab);
    QVERIFY(popup->hasFocus());
    // Without one, Tab stays put and types nothing.
    popup->setFocusPolicy(Qt::ClickFocus);
    area->setFocus();
    QTRY_VERIFY(area->hasFocus());
    QTest::keyClick(area, Qt::Key_Tab);
    QVERIFY(area->hasFocus());
    // The text is unchanged, so Tab inserted no tab character.
    QCOMPARE(area->toPlainText(), QStringLiteral("area"));
}

void tst_WindowLayer::areaWrapsLongRunsAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("anywhere");

    // The rows sit just below, at and just above this limit. Only the length of the longest
    // unbroken run decides the mode.
    const qsizetype longest = kLongestWordWrappedAtBoundaries;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("words") << QStringLiteral("Folk, Whimsical, Flute, Guitar") << false;
    // A run of exactly the limit still wraps at word boundaries. "one character longer" is the
    // first length that switches to wrapping anywhere.
    QTest::newRow("longest run at boundaries") << QString(longest, u'x') << false;
    // Six runs, each at the limit, separated by spaces. The total length is far over the limit,
    // but no single run is, so the mode stays.
    QTest::newRow("runs broken by blanks") << (QString(longest, u'x') + u' ').repeated(6) << false;
    // Line ends also break runs. Fifty lines, each at the limit, stay at word boundaries.
    QTest::newRow("runs broken by line ends") << (QString(longest, u'x') + u'\n').repeated(50) << false;
    QTest::newRow("one character longer") << QString(longest + 1, u'x') << true;
    // Ordinary words before a 50000-character run do not help: one overlong run anywhere switches
    // the whole area.
    QTest::newRow("long run after words") << QStringLiteral("a few words ") + QString(50'000, u'y') << true;
    // A no-break space does not end a run: Qt does not break a line there either.
    QTest::newRow("no-break spaces") << (QString(600, u'x') + QChar(0xA0) + QString(600, u'x')) << true;
}

// Laid out at word boundaries, a long unbroken run costs time with the square of its length.
void tst_WindowLayer::areaWrapsLongRunsAnywhere()
{
    QFETCH(QString, text);
    QFETCH(bool, anywhere);
    // A single expected mode holds whether the text is set by the program or typed in.
    const QTextOption::WrapMode expected =
        anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;

    QWidget window;
    BuildControls(&window, {TextArea(QStringLiteral("txtArea"), QRect(0, 0, 200, 80))});
    auto *area = FindControl<QPlainTextEdit>(&window, QStringLiteral("txtArea"));
    // A freshly built area starts in word-boundary mode, before any text is set.
    QCOMPARE(area->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Set by the program: the text is kept exactly.
    SetAreaText(area, text);
    QCOMPARE(area->wordWrapMode(), expected);
    QCOMPARE(ExactPlainText(area), text);
    // Setting short text afterwards switches back, so the mode is worked out again on every set
    // rather than kept once changed.
    SetAreaText(area, QStringLiteral("short words again"));
    QCOMPARE(area->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Pasted or typed: the mode follows the text after each change.
    area->clear();
    // insertPlainText goes through the editing path, as a paste would, rather than through
    // SetAreaText.
    area->insertPlainText(text);
    QCOMPARE(area->wordWrapMode(), expected);
    area->selectAll();
    // Typing over the full selection replaces all the text. The mode must then follow the new
    // two-letter text.
    QTest::keyClicks(area, QStringLiteral("ok"));
    QCOMPARE(area->toPlainText(), QStringLiteral("ok"));
    QCOMPARE(area->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void tst_WindowLayer::anchoredRect_data()
{
    QTest::addColumn<int>("anchors");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");
    // One-letter aliases keep the rows short. They are combined with | into the int column.
    const int L = AnchorLeft, T = AnchorTop, R = AnchorRight, B = AnchorBottom;
    // Design: a 400 by 300 area with a control at (100, 50) of 80 by 20.
    QTest::newRow("left top, wider and taller") << (L | T) << QSize(500, 400) << QRect(100, 50, 80, 20);
    // The width grows by 100 (500 - 400). A right anchor without a left one moves x from 100 to
    // 200 and keeps the width at 80.
    QTest::newRow("right moves") << (T | R) << QSize(500, 400) << QRect(200, 50, 80, 20);
    // Anchored on both sides, the control stretches instead: 80 + 100 gives a width of 180 at an
    // unchanged x.
    QTest::newRow("left right stretches") << (L | T | R) << QSize(500, 400) << QRect(100, 50, 180, 20);
    // The height grows by 100 (400 - 300), so a bottom anchor moves y from 50 to 150.
    QTest::newRow("bottom moves") << (L | B) << QSize(500, 400) << QRect(100, 150, 80, 20);
    // Anchored at top and bottom, the control stretches: 20 + 100 gives a height of 120.
    QTest::newRow("top bottom stretches") << (L | T | B) << QSize(500, 400) << QRect(100, 50, 80, 120);
    // Shrinking works the same way: dx = 350 - 400 = -50 and dy = 280 - 300 = -20, moving the
    // control to (50, 30).
    QTest::newRow("right bottom, smaller") << (R | B) << QSize(350, 280) << QRect(50, 30, 80, 20);
    QTest::newRow("no anchor stays") << 0 << QSize(500, 400) << QRect(100, 50, 80, 20);
    // At 64 wide, dx is -336, and 80 - 336 is negative. The width is held at 0, never below.
    QTest::newRow("stretch never below zero") << (L | R) << QSize(64, 64) << QRect(100, 50, 0, 20);
}

void tst_WindowLayer::anchoredRect()
{
    QFETCH(int, anchors);
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    // The design rectangle and the 400 by 300 design size are the same for every row. Only the
    // anchors and the new size vary.
    QCOMPARE(AnchoredRect(QRect(100, 50, 80, 20), Anchors(anchors), QSize(400, 300), size), expected);
}

void tst_WindowLayer::anchoringFollowsResize()
{
    Receiver receiver;
    auto window = BuildSampleWindow(&receiver);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto rectOf = [&](const char *name) {
        return FindControl<QWidget>(window.get(), QLatin1String(name))->geometry();
    };
    // Before any resize, each control sits at the rectangle given in the table.
    QCOMPARE(rectOf("btnGo"), QRect(300, 260, 80, 22));
    // The new size adds dx = 50 and dy = 40 to the 400 by 300 design.
    window->resize(450, 340);
    // QTRY_COMPARE waits until the geometry updates after the resize. The right-bottom button
    // moves to (300 + 50, 260 + 40).
    QTRY_COMPARE(rectOf("btnGo"), QRect(350, 300, 80, 22));
    // Left, top and right anchors: width 100 + 50 = 150, position unchanged.
    QCOMPARE(rectOf("txtField"), QRect(120, 60, 150, 22));
    // Left, right and bottom anchors: y 100 + 40 = 140 and width 200 + 50 = 250.
    QCOMPARE(rectOf("txtArea"), QRect(10, 140, 250, 80));
    // Top and right anchors: only x moves, from 220 to 270.
    QCOMPARE(rectOf("popChoice"), QRect(270, 100, 80, 22));
    // recFrame has no anchors, so it stays where it was.
    QCOMPARE(rectOf("recFrame"), QRect(10, 10, 100, 40));
    // Going back to the design size must give back exactly the design rectangles.
    window->resize(400, 300);
    QTRY_COMPARE(rectOf("btnGo"), QRect(300, 260, 80, 22));
    QCOMPARE(rectOf("txtArea"), QRect(10, 100, 200, 80));
}

void tst_WindowLayer::windowSpecFixesFrameAndSize()
{
    QWidget window;
    WindowSpec spec;
    spec.contentSize = QSize(685, 402);
    spec.title = QStringLiteral("Picker");
    spec.hasCloseButton = false;
    spec.hasMinimizeButton = false;
    spec.hasMaximizeButton = false;
    spec.resizable = false;
    spec.hasBackgroundColor = false;
    ApplyWindowSpec(&window, spec);
    QCOMPARE(window.windowTitle(), QStringLiteral("Picker"));
    // Not resizable: the size, the minimum and the maximum are all pinned to the content size.
    QCOMPARE(window.size(), QSize(685, 402));
    QCOMPARE(window.minimumSize(), QSize(685, 402));
    QCOMPARE(window.maximumSize(), QSize(685, 402));
    const Qt::WindowFlags flags = window.windowFlags();
    // The title bar stays even though the close, minimize and maximize buttons are all turned off.
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.autoFillBackground()); // the platform's background, not the stored colour
    // The colour is still stored as a property when it is not painted.
    QCOMPARE(window.property("BackgroundColor").value<QColor>(), QColor(0xE9, 0xE9, 0xE9));

    QWidget resizable;
    spec.resizable = true;
    spec.hasBackgroundColor = true;
    ApplyWindowSpec(&resizable, spec);
    // A resizable window gets these fixed bounds instead of being pinned to its content size.
    QCOMPARE(resizable.minimumSize(), QSize(64, 64));
    QCOMPARE(resizable.maximumSize(), QSize(32000, 32000));
    // Both the Active and Inactive groups are checked, so the background does not change when the
    // window loses focus.
    QCOMPARE(resizable.palette().color(QPalette::Active, QPalette::Window), QColor(0xE9, 0xE9, 0xE9));
    QCOMPARE(resizable.palette().color(QPalette::Inactive, QPalette::Window), QColor(0xE9, 0xE9, 0xE9));
}

void tst_WindowLayer::buttonLooks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("caption");
    const QColor white(0xFF, 0xFF, 0xFF), black(0, 0, 0);
    // One entry per style. The disabled rows use the same grey fill, black border and light
    // caption for every style.
    const struct
    {
        const char *name;
        ButtonStyle style;
        QColor fill, downFill, border, caption;
    } styles[] = {
        {"standard", ButtonStyle::Standard, QColor(0x3A, 0x6B, 0xF2), QColor(0x62, 0x89, 0xF6), black, white},
        {"go", ButtonStyle::Go, QColor(0x00, 0x80, 0x00), QColor(0x00, 0x80, 0x00), black, white},
        {"tags", ButtonStyle::Tags, QColor(0x00, 0xFF, 0xFF), QColor(0x00, 0xFF, 0xFF), black, black},
        {"pale", ButtonStyle::Pale, QColor(0xFF, 0xFF, 0xDD), QColor(0xFF, 0xFF, 0xDD), QColor(0xFF, 0, 0),
         black},
    };
    for (const auto &s : styles) {
        // Row names take the form "standard normal", "go pressed" and so on. The style goes in as
        // an int because the column is int.
        QTest::addRow("%s normal", s.name) << int(s.style) << "normal" << s.fill << s.border << s.caption;
        QTest::addRow("%s pressed", s.name)
            << int(s.style) << "pressed" << s.downFill << s.border << s.caption;
        QTest::addRow("%s disabled", s.name)
            << int(s.style) << "disabled" << QColor(0xB0, 0xB0, 0xB0) << black << QColor(0xE0, 0xE0, 0xE0);
    }
}

void tst_WindowLayer::buttonLooks()
{
    QFETCH(int, style);
    QFETCH(QString, state);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    QFETCH(QColor, caption);
    auto button = MakeButton(ButtonStyle(style));
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button.get()));
    // The press is held without a release, so the grab captures the pressed state.
    if (state == QLatin1String("pressed"))
        QTest::mousePress(button.get(), Qt::LeftButton);
    if (state == QLatin1String("disabled"))
        button->setEnabled(false);

    const QImage image = button->grab().toImage();
    const int middle = image.height() / 2;
    // x = 4 lies inside the border and to the left of the caption, so it shows the fill.
    QCOMPARE(Pixel(image, 4, middle), fill);              // left of the caption
    QCOMPARE(Pixel(image, 0, middle), border);            // the border's left edge
    QCOMPARE(Pixel(image, image.width() / 2, 0), border); // and its top edge
    // The very corner pixel lies outside the rounded border, so it must not be the border colour.
    QVERIFY(Pixel(image, 0, 0) != border);                // a rounded corner
    QVERIFY2(HasPixelOf(image, caption), "the caption is drawn in its colour");

    if (state == QLatin1String("pressed")) {
        QTest::mouseRelease(button.get(), Qt::LeftButton);
        // After release, the fill must return to the style's own normal colour. For Standard this
        // differs from the pressed fill.
        QCOMPARE(Pixel(button->grab().toImage(), 4, middle), ButtonStyleColors(ButtonStyle(style)).fill);
    }
}

void tst_WindowLayer::buttonPressedOnlyOnReleaseInside()
{
    auto button = MakeButton(ButtonStyle::Standard);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button.get()));
    QSignalSpy spy(button.get(), &DesktopCustomButton::Pressed);

    // A press alone only puts the button into its down state.
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(button->isDown());
    QCOMPARE(spy.count(), 0); // not on the press itself
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(spy.count(), 1);
    // The signal's single argument is the button that was pressed.
    QCOMPARE(spy.at(0).at(0).value<DesktopCustomButton *>(), button.get());

    // Dragged off before release: no press, and the fill returns.
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
    // A hand-built move event carries the held left button. Its x of 200 lies outside the
    // 80-pixel-wide button.
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 10), button->mapToGlobal(QPointF(200, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button.get(), &move);
    // Leaving the button while the button is held clears the down state. The release outside then
    // emits nothing.
    QVERIFY(!button->isDown());
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(200, 10));
    QCOMPARE(spy.count(), 1);

    // Switched off: presses do nothing.
    button->setEnabled(false);
    // A disabled button ignores the whole click.
    QTest::mouseClick(button.get(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void tst_WindowLayer::buttonNeverTakesFocus()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *button = new DesktopCustomButton(&window);
    button->setGeometry(0, 40, 80, 22);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // A button created directly, without the builder, already has no focus.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(button, Qt::LeftButton);
    // Clicking the button leaves focus on the field.
    QVERIFY(field->hasFocus());
    QTest::keyClick(&window, Qt::Key_Tab);
    // Tab never lands on the button.
    QVERIFY(!button->hasFocus());
}

void tst_WindowLayer::rectangleDrawsRoundedFrame()
{
    QWidget window;
    // The window background is fixed to the same grey as the fill, so only border pixels differ
    // from their surroundings.
    SetFixedWindowBackgroundColor(&window, QColor(0xE9, 0xE9, 0xE9));
    auto *rectangle = new DesktopRectangle(&window);
    rectangle->setGeometry(0, 0, 480, 37);
    rectangle->setBorderColor(QColor(0, 0, 0));
    rectangle->setFillColor(QColor(0xE9, 0xE9, 0xE9));
    rectangle->setBorderWidth(2.0);
    rectangle->setCornerSize(30.0);
    window.resize(480, 37);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    QCOMPARE(Pixel(image, 240, 0), QColor(0, 0, 0)); // top border
    QCOMPARE(Pixel(image, 240, 1), QColor(0, 0, 0)); // two pixels wide
    // Row 2 is the first fill row inside a 2-pixel border.
    QCOMPARE(Pixel(image, 240, 2), QColor(0xE9, 0xE9, 0xE9));
    QCOMPARE(Pixel(image, 0, 18), QColor(0, 0, 0)); // left border
    QCOMPARE(Pixel(image, 240, 18), QColor(0xE9, 0xE9, 0xE9));
    // With a 30-pixel corner, (1, 1) lies outside the curve, so the window's grey shows through
    // instead of black border.
    QCOMPARE(Pixel(image, 1, 1), QColor(0xE9, 0xE9, 0xE9)); // outside the rounded corner
}

void tst_WindowLayer::checkBoxCaptionFitsItsWidth()
{
    QWidget window;
    const std::vector<ControlEntry> controls = {
        CheckBox(QStringLiteral("ckbWide"), QRect(0, 0, 60, 20))
            .Font(SystemFont(14, true))
            .Text(QStringLiteral("Pre-Chorus")),
        CheckBox(QStringLiteral("ckbRoomy"), QRect(0, 30, 300, 20))
            .Font(SystemFont(14, true))
            .Text(QStringLiteral("Intro")),
    };
    BuildControls(&window, controls);
    auto *wide = FindControl<QCheckBox>(&window, QStringLiteral("ckbWide"));
    auto *roomy = FindControl<QCheckBox>(&window, QStringLiteral("ckbRoomy"));
    // A check box with room to spare keeps the requested 14 pixels.
    QCOMPARE(roomy->font().pixelSize(), 14);
    QVERIFY(wide->font().pixelSize() < 14);
    // Shrinking changes only the size: bold is kept.
    QVERIFY(wide->font().bold());
}

ZOZADO_APP_TEST_MAIN(tst_WindowLayer)
#include "tst_window_layer.moc"
