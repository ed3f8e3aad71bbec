// The About window: built once and hidden, filled by its opening, shown by the Help command,
// hidden (not closed) by OK, and its two links handed to the browser seam.
#include "about/addresses.h"
#include "about/donate_paypal.h"
#include "about/win_about.h"
#include "main_window/win_main.h"
#include "support/app_test_main.h"
#include "support/fake_chooser.h"
#include "ui/desktop_custom_button.h"
#include "ui/menu_handlers.h"

#include <QLabel>
#include <QScreen>
#include <QUrlQuery>
#include <QtTest>

class tst_WinAbout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void builtHiddenWithItsTexts();
    void donationPictureScaledCopy();
    void shownAgainWithoutSecondOpening();
    void linksGoToTheBrowserSeam();
    void addresses();
    void centredOnTheScreenLikeTheMainWindow();
};

void tst_WinAbout::cleanup()
{
    // Each test starts without an About window.
    delete winAbout();
}

void tst_WinAbout::builtHiddenWithItsTexts()
{
    class winAbout *about = winAbout();
    QVERIFY(about);
    QVERIFY(!about->isVisible());
    QVERIFY(!about->isModal());
    QVERIFY(!about->parentWidget());
    QCOMPARE(winAbout(), about);

    QCOMPARE(about->lblName()->text(), QStringLiteral("Zerore Zozado"));
    QCOMPARE(about->lblVersion()->text(), QStringLiteral("Version 2.2.1"));
    QCOMPARE(winAbout::VersionText(), QStringLiteral("2.2.1"));
    QVERIFY(about->lblCredits()->text().contains(QStringLiteral("Zerore Software")));
    QCOMPARE(about->lblWebSite()->text(), QStringLiteral("www.zeroresoftware.com"));
    QCOMPARE(about->Button1()->caption(), QStringLiteral("OK"));
    // Texts are never read as markup.
    QCOMPARE(about->lblCredits()->textFormat(), Qt::PlainText);
}

void tst_WinAbout::donationPictureScaledCopy()
{
    class winAbout *about = winAbout();
    const PictureRef held = DonatePayPal();
    QVERIFY(held);
    const QSize heldSize = held->size();

    // The view was given the held picture and shows a copy drawn at its own size.
    QCOMPARE(about->DonatePicture().get(), held.get());
    QLabel *image = about->imgDonate();
    const QPixmap shown = image->pixmap();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.deviceIndependentSize().toSize(), image->size());
    QVERIFY(image->size() != heldSize);
    QCOMPARE(held->size(), heldSize);

    // Middle of the copy and of the original show the same colour: the picture, not a blank.
    const QColor copied = shown.toImage().pixelColor(shown.width() / 2, shown.height() / 8);
    const QColor original = held->pixelColor(heldSize.width() / 2, heldSize.height() / 8);
    QVERIFY2(qAbs(copied.red() - original.red()) < 24 && qAbs(copied.green() - original.green()) < 24 &&
                 qAbs(copied.blue() - original.blue()) < 24,
             qPrintable(copied.name() + QLatin1Char(' ') + original.name()));
}

void tst_WinAbout::shownAgainWithoutSecondOpening()
{
    class winMain *main = winMain();
    class winAbout *about = winAbout();
    QPointer<class winAbout> guard(about);
    // A mark that a second opening would overwrite.
    about->lblVersion()->setText(QStringLiteral("mark"));

    // The Help command as the menu bar runs it: it reports that it ran to its end.
    QCOMPARE(ui::MenuHandlers::Of(main)->Run(QStringLiteral("HelpAbout")), std::optional<bool>(true));
    QVERIFY(about->isVisible());
    QCOMPARE(winAbout(), about);

    QTest::mouseClick(about->Button1(), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QCOMPARE(winAbout(), about);

    QCOMPARE(ui::MenuHandlers::Of(main)->Run(QStringLiteral("HelpAbout")), std::optional<bool>(true));
    QVERIFY(about->isVisible());
    QCOMPARE(about->lblVersion()->text(), QStringLiteral("mark"));

    // The title bar's close button hides it the same way.
    QVERIFY(about->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(!about->isVisible());
    QCOMPARE(winAbout(), about);
    QCOMPARE(about->lblVersion()->text(), QStringLiteral("mark"));

    main->close();
}

void tst_WinAbout::linksGoToTheBrowserSeam()
{
    FakeChooser chooser;
    class winAbout *about = winAbout();
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QTest::mouseClick(about->imgDonate(), Qt::LeftButton);
    QCOMPARE(chooser.openedUrls, QList<QUrl>{about::DonationPageUrl()});

    QTest::mouseClick(about->lblWebSite(), Qt::LeftButton);
    QCOMPARE(chooser.openedUrls, (QList<QUrl>{about::DonationPageUrl(), about::MakerWebSiteUrl()}));

    // A click elsewhere opens nothing.
    QTest::mouseClick(about->lblName(), Qt::LeftButton);
    QCOMPARE(chooser.openedUrls.size(), 2);
}

void tst_WinAbout::addresses()
{
    const QUrl donation = about::DonationPageUrl();
    QVERIFY(donation.isValid());
    QCOMPARE(donation.scheme(), QStringLiteral("https"));
    QCOMPARE(donation.path(), QStringLiteral("/donate/"));
    const QUrlQuery query(donation);
    QVERIFY(!query.queryItemValue(QStringLiteral("hosted_button_id")).isEmpty());

    const QUrl site = about::MakerWebSiteUrl();
    QVERIFY(site.isValid());
    QCOMPARE(site.scheme(), QStringLiteral("https"));
    QVERIFY(!site.host().isEmpty());
}

void tst_WinAbout::centredOnTheScreenLikeTheMainWindow()
{
    // Placed like the main window, on the main screen, not over whatever window is active.
    QWidget other;
    other.setGeometry(10, 10, 120, 90);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    class winAbout *about = winAbout();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect expected(QPoint(), about->size());
    expected.moveCenter(screen.center());
    QCOMPARE(about->pos(), QPoint(expected.left(), std::max(screen.top(), expected.top())));
}

ZOZADO_APP_TEST_MAIN(tst_WinAbout)
#include "tst_win_about.moc"
