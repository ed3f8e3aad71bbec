#pragma once

#include "ui/chooser.h"

#include <QList>
#include <QQueue>

#include <optional>

// A Chooser for tests: answers from queues of next answers (a cancelled dialog,
// "cancel" and a failed open when a queue is empty) and records every request.
// It installs itself while it lives and then puts back the chooser it replaced.
class FakeChooser final : public Chooser
{
public:
    FakeChooser();
    ~FakeChooser() override;
    FakeChooser(const FakeChooser &) = delete;
    FakeChooser &operator=(const FakeChooser &) = delete;

    void nextOpenFile(std::optional<QString> answer) { openAnswers.enqueue(answer); }
    void nextSaveFile(std::optional<QString> answer) { saveAnswers.enqueue(answer); }
    void nextConfirm(bool answer) { confirmAnswers.enqueue(answer); }

    std::optional<QString> OpenFile(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> SaveFile(QWidget *parent, const FileDialogRequest &request) override;
    bool Confirm(const QString &message, const QString &actionCaption) override;
    bool OpenUrl(const QUrl &url) override;

    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    struct Question
    {
        QString message;
        QString actionCaption;
    };
    QList<Question> questions;
    QList<QUrl> openedUrls;

private:
    Chooser *previous;
    QQueue<std::optional<QString>> openAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<bool> confirmAnswers;
};
