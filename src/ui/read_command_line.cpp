#include "ui/read_command_line.h"

#include "ui/control_table.h"

#include <QWidget>

namespace ReadCommandLine {
namespace {

template <typename Switch> void WalkControls(QWidget *window, Switch switchControl)
{
    QWidget *content = window ? ui::ContentWidget(window) : nullptr;
    if (!content)
        return;
    // The count is read anew at every step, so a list that changes under the walk is safe.
    for (qsizetype index = 0; index < content->children().size(); ++index) {
        if (auto *control = qobject_cast<QWidget *>(content->children().at(index)))
            switchControl(control);
    }
}

} // namespace

void DisableAllControls(QWidget *window)
{
    WalkControls(window, [](QWidget *control) {
        if (control->objectName().compare(QLatin1String("lblStatus"), Qt::CaseInsensitive) != 0)
            control->setEnabled(false);
    });
}

void EnableAllControls(QWidget *window)
{
    WalkControls(window, [](QWidget *control) { control->setEnabled(true); });
}

} // namespace ReadCommandLine
