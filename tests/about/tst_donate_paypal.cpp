// The donation picture: opened on demand, held once found, opened again after a miss or a
// failure; and the real picture among the program's resources.
#include "about/donate_paypal.h"

#include <QtTest>

#include <stdexcept>

namespace {

// A loader that answers each open from a script: 'S' a picture, 'M' a miss, 'F' a failure.
struct ScriptedLoader
{
    explicit ScriptedLoader(QString steps) : script(std::move(steps)) {}

    QString script;
    int opens = 0;
    QStringList names;

    QImage operator()(const QString &name)
    {
        names << name;
        const QChar step = opens < script.size() ? script.at(opens) : QLatin1Char('M');
        ++opens;
        if (step == QLatin1Char('F'))
            throw std::runtime_error("cannot read the picture");
        if (step == QLatin1Char('M'))
            return QImage();
        QImage image(8, 4, QImage::Format_ARGB32);
        image.fill(QColor(0x12, 0x34, 0x56));
        return image;
    }
};

} // namespace

class tst_DonatePayPal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void heldAfterSuccess();
    void openedAgainUntilFound_data();
    void openedAgainUntilFound();
    void resourcePicture();
};

void tst_DonatePayPal::heldAfterSuccess()
{
    ScriptedLoader loader(QStringLiteral("SF")); // a second open would fail
    HeldPicture held(QStringLiteral("DonatePayPal"), std::ref(loader));
    QVERIFY(!held.IsHolding());

    PictureRef first = held.Get();
    QVERIFY(first);
    QCOMPARE(loader.opens, 1);
    QCOMPARE(loader.names, QStringList{QStringLiteral("DonatePayPal")});
    const QImage *object = first.get();

    // The caller lets its reference go; the held picture stays, the same object, unchanged.
    first.reset();
    PictureRef second = held.Get();
    PictureRef third = held.Get();
    QCOMPARE(second.get(), object);
    QCOMPARE(third.get(), object);
    QCOMPARE(second->size(), QSize(8, 4));
    QCOMPARE(second->pixelColor(7, 3), QColor(0x12, 0x34, 0x56));
    QCOMPARE(loader.opens, 1);
    QVERIFY(held.IsHolding());
}

void tst_DonatePayPal::openedAgainUntilFound_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("missing every time") << QStringLiteral("MMM");
    QTest::newRow("miss, then found") << QStringLiteral("MS");
    QTest::newRow("failure, then found") << QStringLiteral("FS");
    QTest::newRow("failure, miss, failure, then found") << QStringLiteral("FMFS");
}

void tst_DonatePayPal::openedAgainUntilFound()
{
    QFETCH(QString, script);
    ScriptedLoader loader(script);
    HeldPicture held(QStringLiteral("DonatePayPal"), std::ref(loader));

    // Each call opens once until a picture is found.
    for (int call = 0; call < script.size(); ++call) {
        const QChar step = script.at(call);
        if (step == QLatin1Char('F')) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, held.Get());
        } else {
            const PictureRef picture = held.Get();
            QCOMPARE(bool(picture), step == QLatin1Char('S'));
        }
        QCOMPARE(loader.opens, call + 1);
        QCOMPARE(held.IsHolding(), step == QLatin1Char('S'));
    }

    // Found at last: held, no more opens. Never found: the next call opens again.
    const bool found = script.endsWith(QLatin1Char('S'));
    const PictureRef after = held.Get();
    QCOMPARE(bool(after), found);
    QCOMPARE(loader.opens, found ? int(script.size()) : int(script.size()) + 1);
}

void tst_DonatePayPal::resourcePicture()
{
    const PictureRef picture = DonatePayPal();
    QVERIFY(picture);
    QVERIFY(!picture->isNull());
    QVERIFY(picture->width() > picture->height()); // a button-shaped picture
    QCOMPARE(DonatePayPal().get(), picture.get());

    QVERIFY(!OpenResourcePicture(QStringLiteral("DonatePayPal")).isNull());
    QVERIFY(OpenResourcePicture(QStringLiteral("NoSuchPicture")).isNull());
}

QTEST_MAIN(tst_DonatePayPal)
#include "tst_donate_paypal.moc"
