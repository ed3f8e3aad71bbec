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
    // Unbuffered, so that each write reaches the disk at once and reports its own failure. A
    // buffered write only fills memory; Qt 6.4's commit() then renames the temporary file over
    // the earlier one even when its flush came up short, and a short flush says only
    // "Unknown error".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    const auto fail = [&file] {
        // Read the reason first: cancelling replaces it with its own.
        const QString error = file.errorString();
        file.cancelWriting(); // the temporary file goes when `file` does
        return FileWriteResult{false, error};
    };
    // A write may take part of the bytes (a file-size limit reached mid-way) without an
    // error; writing the rest then fails with the system's reason ("File too large").
    const char *next = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(next, left);
        if (written <= 0)
            return fail();
        next += written;
        left -= written;
    }
    // Nothing should be left to flush, but a failure here must still stop the commit.
    if (!file.flush())
        return fail();
    if (!file.commit())
        return {false, file.errorString()}; // commit() has removed the temporary file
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
