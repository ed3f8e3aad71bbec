#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

// A shared, read-only picture; empty when there is none.
using PictureRef = std::shared_ptr<const QImage>;

// A picture opened by name when first asked for, and again on each later request until an
// open finds it; from then on it is held for good and every request gets that same picture,
// without opening anything. A miss (a null image) or a failure (an exception from the loader)
// leaves nothing held; the failure goes on to the caller unchanged.
class HeldPicture
{
public:
    // Opens the named picture: a null image when there is none; may throw.
    using Loader = std::function<QImage(const QString &name)>;

    HeldPicture(QString name, Loader loader);

    PictureRef Get();
    bool IsHolding() const { return static_cast<bool>(mPic); }

private:
    QString mName;
    Loader mLoader;
    PictureRef mPic;
};

// Opens a picture of the program's resources by its name; a null image when it is missing
// or cannot be read.
QImage OpenResourcePicture(const QString &name);

// The donation picture "DonatePayPal" of the program's resources, held once found; empty when
// the resources have no such picture. GUI thread only.
PictureRef DonatePayPal();
