// The retry delay of a rate-limited request: header values to seconds and to the timer period.
#include "generation/rate_limit_delay.h"

#include <QtTest>

#include <cmath>

class tst_RateLimitDelay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void delay_data();
    void delay();
    void period_data();
    void period();
};

void tst_RateLimitDelay::delay_data()
{
    QTest::addColumn<QString>("retryAfter");
    QTest::addColumn<QString>("resetTokens");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("periodMs");

    QTest::newRow("retry-after 2") << "2"
                                   << "" << 2.0 << 2000;
    QTest::newRow("retry-after wins over reset") << " 3 "
                                                 << "9s" << 3.0 << 3000;
    QTest::newRow("retry-after fraction") << "7.6666"
                                          << "" << 7.6666 << 7666;
    QTest::newRow("retry-after 1.005") << "1.005"
                                       << "" << 1.005 << 1004;
    QTest::newRow("retry-after 0 falls to reset 7.66s") << "0"
                                                        << "7.66s" << 7.66 << 7660;
    QTest::newRow("minutes and seconds") << ""
                                         << "2m59.56s" << 179.56 << 179560;
    QTest::newRow("1m30s is 90 seconds") << ""
                                         << "1m30s" << 90.0 << 90000;
    QTest::newRow("2ms is two milliseconds") << ""
                                             << "2ms" << 0.002 << 2;
    QTest::newRow("hours") << ""
                           << "1h0m1s" << 3601.0 << 3600000;
    QTest::newRow("upper-case unit") << ""
                                     << "5S" << 5.0 << 5000;
    QTest::newRow("microseconds") << ""
                                  << "500us" << 0.0005 << 0;
    QTest::newRow("plain number is seconds") << ""
                                             << "12" << 12.0 << 12000;
    QTest::newRow("blanks between pairs") << ""
                                          << "1m 2s" << 62.0 << 62000;
    QTest::newRow("HTTP date is passed over") << "Wed, 21 Oct 2015 07:28:00 GMT"
                                              << "4s" << 4.0 << 4000;
    QTest::newRow("unknown unit: leading number") << ""
                                                  << "3 seconds" << 3.0 << 3000;
    QTest::newRow("neither header") << ""
                                    << "" << 15.0 << 15000;
    QTest::newRow("zero everywhere") << "0"
                                     << "0s" << 15.0 << 15000;
    QTest::newRow("not a number") << "soon"
                                  << "later" << 15.0 << 15000;
    QTest::newRow("negative is no number") << "-5"
                                           << "" << 15.0 << 15000;
    QTest::newRow("a day is capped for the timer") << "86400"
                                                   << "" << 86400.0 << 3600000;
    QTest::newRow("too long for a double") << QString(400, u'9') << "" << 15.0 << 15000;
}

void tst_RateLimitDelay::delay()
{
    QFETCH(QString, retryAfter);
    QFETCH(QString, resetTokens);
    QFETCH(double, seconds);
    QFETCH(int, periodMs);
    const double delay = DetermineRetryDelaySeconds(retryAfter, resetTokens);
    QVERIFY2(std::abs(delay - seconds) < 1e-9, qPrintable(QString::number(delay, 'g', 17)));
    QCOMPARE(RetryTimerPeriodMs(delay), periodMs);
}

void tst_RateLimitDelay::period_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("periodMs");
    QTest::newRow("truncated toward zero") << 1.9999 << 1999;
    QTest::newRow("1.13 stays 1130") << 1.13 << 1130;
    // The double nearest 1.005 lies just below it: 1004.999... ms, truncated.
    QTest::newRow("1.005 truncates to 1004") << 1.005 << 1004;
    QTest::newRow("2.002 truncates to 2001") << 2.002 << 2001;
    QTest::newRow("7.66 times 1000 is exactly 7660") << 7.66 << 7660;
    QTest::newRow("179.56 stays 179560") << 179.56 << 179560;
    QTest::newRow("under a millisecond") << 0.0004 << 0;
    QTest::newRow("one hour") << 3600.0 << 3600000;
    QTest::newRow("beyond the timer") << 1e300 << 3600000;
    QTest::newRow("infinite") << double(INFINITY) << 15000;
    QTest::newRow("not a number") << double(NAN) << 15000;
    QTest::newRow("zero") << 0.0 << 15000;
}

void tst_RateLimitDelay::period()
{
    QFETCH(double, seconds);
    QFETCH(int, periodMs);
    QCOMPARE(RetryTimerPeriodMs(seconds), periodMs);
}

QTEST_GUILESS_MAIN(tst_RateLimitDelay)
#include "tst_rate_limit_delay.moc"
