#pragma once

#include <QString>
#include <QUrl>

// The program's web addresses, kept here and nowhere else (the README lists them too).
namespace about {

// The maker's web site, linked from the About window.
inline QUrl MakerWebSiteUrl()
{
    return QUrl(QStringLiteral("https://www.zeroresoftware.com/"));
}

// The donation page that a click on the About window's donation picture opens.
inline QUrl DonationPageUrl()
{
    return QUrl(QStringLiteral("https://www.paypal.com/donate/?hosted_button_id=ZEROREZOZADO1"));
}

} // namespace about
