/*
 * Records every request, then answers from the front of the matching queue. An empty queue gives a
 * cancelled dialog or a refusal. The constructor installs this object with SetChooser, and the
 * destructor reinstalls the one it replaced, so lifetimes must nest.
 */
#include "support/fake_chooser.h"

FakeChooser::FakeChooser() : previous(SetChooser(this))
{
}

FakeChooser::~FakeChooser()
{
    SetChooser(previous);
}

std::optional<QString> FakeChooser::OpenFile(QWidget *, const FileDialogRequest &request)
{
    openRequests.append(request);
    return openAnswers.isEmpty() ? std::nullopt : openAnswers.dequeue();
}

std::optional<QString> FakeChooser::SaveFile(QWidget *, const FileDialogRequest &request)
{
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.dequeue();
}

bool FakeChooser::Confirm(const QString &message, const QString &actionCaption)
{
    questions.append({message, actionCaption});
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

bool FakeChooser::OpenUrl(const QUrl &url)
{
    // Only records the URL and reports success.
    openedUrls.append(url);
    return true;
}
