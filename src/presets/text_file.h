#pragma once

#include <QByteArray>
#include <QString>

// Whole-file input and output shared by preset files and lyric files.

// Outcome of one save; `error` carries the platform's message when `ok` is false
// (it may be empty when the platform gave none).
struct FileWriteResult
{
    bool ok = false;
    QString error;
};

// Replaces the file at `path` with exactly `bytes`, atomically: the bytes go to a
// temporary file beside it that takes the file's place only once every write has
// succeeded, so a failed save (a full disk, a file-size limit) leaves the earlier file
// whole and no new or temporary file behind; `error` then gives the system's reason,
// such as "No space left on device". A target that exists and is not a regular file
// (a folder, a device, a pipe, a dangling link) is refused and left as it is. A link
// to a regular file replaces the file it points to.
FileWriteResult SaveFileAtomically(const QString &path, const QByteArray &bytes);

struct FileReadResult
{
    enum class Status {
        Read,       // `bytes` holds the whole file
        Missing,    // nothing exists at the path (a dangling link included)
        NotRegular, // a folder, a device, a pipe...: never opened, since a device may never end
        TooLarge,   // larger than the caller's limit: never read
        Failed,     // could not be opened or read; `error` says why
    };
    Status status = Status::Failed;
    QByteArray bytes;
    QString error;
};

// Reads a whole regular file of at most `maxBytes` bytes.
FileReadResult ReadRegularFile(const QString &path, qint64 maxBytes);
