#include "about/donate_paypal.h"

#include <utility>

HeldPicture::HeldPicture(QString name, Loader loader) : mName(std::move(name)), mLoader(std::move(loader))
{
}

PictureRef HeldPicture::Get()
{
    if (mPic)
        return mPic;
    // One open per call; an exception leaves nothing held and reaches the caller.
    QImage opened = mLoader(mName);
    if (opened.isNull())
        return {};
    mPic = std::make_shared<const QImage>(std::move(opened));
    return mPic;
}

QImage OpenResourcePicture(const QString &name)
{
    // The format is read from the content: resource names carry no extension.
    return QImage(QStringLiteral(":/") + name);
}

PictureRef DonatePayPal()
{
    static HeldPicture held(QStringLiteral("DonatePayPal"), &OpenResourcePicture);
    return held.Get();
}
