#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace ui {

// The menu-handler bindings a window keeps: a menu entry's name bound to a handler with no
// arguments that returns true when it handled the command. The menu bar that a window shows
// asks that window's table when the user chooses an entry, and enables an entry while a
// handler is bound for its name.
class MenuHandlers final : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    // The table that `window` keeps, or null when it has bound nothing.
    static MenuHandlers *Of(const QWidget *window);
    // Binds `handler` under `name` on `window`; a second binding of a name replaces the first.
    static void Bind(QWidget *window, const QString &name, Handler handler);

    bool Has(const QString &name) const;
    // The bound names, in the order they were first bound.
    QStringList Names() const;
    // Runs the handler bound under `name`: its result, or nothing when none is bound.
    std::optional<bool> Run(const QString &name) const;

private:
    explicit MenuHandlers(QWidget *window);

    std::vector<std::pair<QString, Handler>> mBindings;
};

} // namespace ui
