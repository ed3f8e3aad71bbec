/*
 * Implements Chooser with Qt's file dialogs, a message box and QDesktopServices, and keeps one
 * process-wide slot for a replacement: CurrentChooser hands out the installed chooser when there
 * is one and the built-in Qt one otherwise, and SetChooser swaps the slot and returns what it held
 * so that a test can put it back.
 */
#include "ui/chooser.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// Folder alone, name alone, or the name inside the folder; both empty gives an empty start path.
QString StartPath(const FileDialogRequest &request)
{
    if (request.folder.isEmpty())
        return request.suggestedName;
    if (request.suggestedName.isEmpty())
        return request.folder;
    return QDir(request.folder).filePath(request.suggestedName);
}

class QtChooser final : public Chooser
{
public:
    std::optional<QString> OpenFile(QWidget *parent, const FileDialogRequest &request) override
    {
        const QString path =
            QFileDialog::getOpenFileName(parent, request.title, StartPath(request), request.filter);
        // Qt returns an empty path when the dialog is cancelled.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QString> SaveFile(QWidget *parent, const FileDialogRequest &request) override
    {
        // The program asks its own replace question where it needs one.
        const QString path =
            QFileDialog::getSaveFileName(parent, request.title, StartPath(request), request.filter, nullptr,
                                         QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    bool Confirm(const QString &message, const QString &actionCaption) override
    {
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setText(message);
        QPushButton *action = box.addButton(actionCaption, QMessageBox::AcceptRole);
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(action);
        box.setEscapeButton(cancel);
        box.exec();
        // Escape and closing the box count as the cancel button, so only the action button gives
        // true.
        return box.clickedButton() != cancel;
    }

    bool OpenUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

QtChooser qtChooser;
Chooser *installed = nullptr;

} // namespace

Chooser &CurrentChooser()
{
    return installed ? *installed : static_cast<Chooser &>(qtChooser);
}

Chooser *SetChooser(Chooser *chooser)
{
    return std::exchange(installed, chooser);
}
