// The licence-agreement window: shown when built, filled with the shipped terms, closed by
// OK, and built anew after each close.
#include "about/win_license.h"
#include "main_window/win_main.h"
#include "support/app_test_main.h"
#include "ui/desktop_custom_button.h"
#include "ui/menu_handlers.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>

class tst_WinLicense : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shippedTerms();
    void shownWithTheTerms();
    void rebuiltAfterClose_data();
    void rebuiltAfterClose();
    void centredOnTheScreenLikeTheMainWindow();
};

void tst_WinLicense::shippedTerms()
{
    const QString text = LicenseAgreementText();
    QVERIFY(text.contains(QStringLiteral("donationware"), Qt::CaseInsensitive));
    QVERIFY(text.contains(QStringLiteral("Zerore Software")));
    QVERIFY(text.contains(QStringLiteral("WITHOUT WARRANTY")));
}

void tst_WinLicense::shownWithTheTerms()
{
    class winMain *main = winMain();
    // The Help command as the menu bar runs it: it reports that it ran to its end.
    const ui::MenuHandlers *commands = ui::MenuHandlers::Of(main);
    QCOMPARE(commands->Run(QStringLiteral("HelpLicenseAgreement")), std::optional<bool>(true));
    class winLicense *license = winLicense();
    QVERIFY(license->isVisible());
    QVERIFY(!license->isModal());
    QVERIFY(!license->parentWidget());
    QCOMPARE(license->txtLicense()->toPlainText(), LicenseAgreementText());
    QVERIFY(license->txtLicense()->isReadOnly());
    QCOMPARE(license->btnOK()->caption(), QStringLiteral("OK"));

    // While it is open, the command shows the same window.
    QCOMPARE(commands->Run(QStringLiteral("HelpLicenseAgreement")), std::optional<bool>(true));
    QCOMPARE(winLicense(), license);

    license->close();
    main->close();
}

void tst_WinLicense::rebuiltAfterClose_data()
{
    QTest::addColumn<bool>("byOkButton");
    QTest::newRow("OK button") << true;
    QTest::newRow("title bar close") << false;
}

void tst_WinLicense::rebuiltAfterClose()
{
    QFETCH(bool, byOkButton);
    QPointer<class winLicense> first = winLicense();
    QVERIFY(first->isVisible());
    // A change that only this instance has.
    first->txtLicense()->setPlainText(QStringLiteral("changed"));

    if (byOkButton)
        QTest::mouseClick(first->btnOK(), Qt::LeftButton);
    else
        QVERIFY(first->close());
    QVERIFY(first); // deleted later, but no longer the shared one
    QVERIFY(!first->isVisible());

    class winLicense *second = winLicense();
    QVERIFY(second != first.data());
    QVERIFY(second->isVisible());
    QCOMPARE(second->txtLicense()->toPlainText(), LicenseAgreementText());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QCOMPARE(winLicense(), second);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_WinLicense::centredOnTheScreenLikeTheMainWindow()
{
    // Placed like the main window, on the main screen, not over whatever window is active.
    QWidget other;
    other.setGeometry(10, 10, 120, 90);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    class winLicense *license = winLicense();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect expected(QPoint(), license->size());
    expected.moveCenter(screen.center());
    QCOMPARE(license->pos(), QPoint(expected.left(), std::max(screen.top(), expected.top())));
    license->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ZOZADO_APP_TEST_MAIN(tst_WinLicense)
#include "tst_win_license.moc"
