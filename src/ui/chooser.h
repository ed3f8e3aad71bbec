#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

// What a file dialog is asked: its title, the folder it opens in (empty: the
// platform's choice), the suggested file name and the name filter.
struct FileDialogRequest
{
    QString title;
    QString folder;
    QString suggestedName;
    QString filter;
};

// The one seam between the program and its modal dialogs and the browser, so
// that tests answer them without blocking and never start a browser.
class Chooser
{
public:
    virtual ~Chooser() = default;

    // The chosen file's path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> OpenFile(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual std::optional<QString> SaveFile(QWidget *parent, const FileDialogRequest &request) = 0;
    // A modal question with one action button and the platform's cancel button,
    // shown on its own; true when the action button closed it.
    virtual bool Confirm(const QString &message, const QString &actionCaption) = 0;
    // Hands a URL (web or file) to the desktop's default handler.
    virtual bool OpenUrl(const QUrl &url) = 0;
};

// The chooser in use: the Qt one unless a test installed its own.
Chooser &CurrentChooser();
// Installs `chooser` (not owned; nullptr puts the Qt one back) and returns the one it
// replaces (nullptr for the Qt one), so that a caller can put that back.
Chooser *SetChooser(Chooser *chooser);
