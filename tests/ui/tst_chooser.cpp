/*
 * Tests the process-wide Chooser seam through FakeChooser. One test checks that a fake takes the
 * place of CurrentChooser() while it lives, nesting like a stack. The other checks that queued
 * answers are used in order, that a cancel follows once they run out, and that every request is
 * recorded.
 */
#include "support/fake_chooser.h"
#include "ui/chooser.h"

#include <QtTest>

class tst_Chooser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fakeIsInstalledWhileItLives();
    void fakeAnswersInOrderThenCancels();
};

void tst_Chooser::fakeIsInstalledWhileItLives()
{
    // Taking the address before any fake exists lets the last check prove that this same chooser
    // comes back, not just some chooser.
    Chooser *before = &CurrentChooser();
    {
        FakeChooser outer;
        {
            FakeChooser inner;
            // Two fakes are alive here and the newest one answers; leaving its scope must hand
            // control back to the outer fake.
            QCOMPARE(&CurrentChooser(), static_cast<Chooser *>(&inner));
        }
        QCOMPARE(&CurrentChooser(), static_cast<Chooser *>(&outer));
    }
    QCOMPARE(&CurrentChooser(), before);
}

void tst_Chooser::fakeAnswersInOrderThenCancels()
{
    FakeChooser fake;
    // One save path and one confirm answer are queued; the second call of each kind shows what
    // happens once a queue is empty.
    fake.nextSaveFile(QStringLiteral("/tmp/a.txt"));
    fake.nextConfirm(true);
    const FileDialogRequest request{
        QStringLiteral("Save Zozado"), QStringLiteral("/tmp"), QStringLiteral("x.txt"), {}};

    QCOMPARE(CurrentChooser().SaveFile(nullptr, request),
             std::optional<QString>(QStringLiteral("/tmp/a.txt")));
    // With its one path used, the second save answers like a cancelled dialog: an empty optional.
    QCOMPARE(CurrentChooser().SaveFile(nullptr, request), std::optional<QString>());
    QVERIFY(CurrentChooser().Confirm(QStringLiteral("Sure?"), QStringLiteral("Yes")));
    QVERIFY(!CurrentChooser().Confirm(QStringLiteral("Sure?"), QStringLiteral("Yes")));
    QVERIFY(CurrentChooser().OpenUrl(QUrl(QStringLiteral("file:///x.html"))));

    // Answered and cancelled calls are both recorded, so there are two saves and two questions.
    QCOMPARE(fake.saveRequests.size(), 2);
    QCOMPARE(fake.saveRequests.first().title, QStringLiteral("Save Zozado"));
    QCOMPARE(fake.questions.size(), 2);
    QCOMPARE(fake.openedUrls, QList<QUrl>{QUrl(QStringLiteral("file:///x.html"))});
}

QTEST_MAIN(tst_Chooser)
#include "tst_chooser.moc"
