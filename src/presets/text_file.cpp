#include "presets/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool IsPresentButNotRegular(const QFileInfo &info)
{
    // QFileInfo follows links: a link to a device or a folder is not a file, and a
    // dangling link exists as a link only.
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

} // namespace

FileWriteResult SaveFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (IsPresentButNotRegular(QFileInfo(path)))
        return {false, QStringLiteral("Not a regular file")};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, QString()};
}

FileReadResult ReadRegularFile(const QString &path, qint64 maxBytes)
{
    FileReadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = FileReadResult::Status::Missing;
        return result;
    }
    if (!info.isFile()) {
        result.status = FileReadResult::Status::NotRegular;
        return result;
    }
    if (info.size() > maxBytes) {
        result.status = FileReadResult::Status::TooLarge;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // Read one byte past the limit so a file that grew since the check is caught.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.status = FileReadResult::Status::TooLarge;
        return result;
    }
    result.status = FileReadResult::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}
