/*
 * Keeps each window's menu-handler table as a child QObject of the window. Bind creates the table
 * the first time it is needed. Of finds it again among the window's direct children by a fixed
 * object name. Bindings sit in a vector that is searched in order.
 */
#include "ui/menu_handlers.h"

#include <QWidget>

namespace ui {
namespace {

const QString kTableName = QStringLiteral("ui::MenuHandlers");

} // namespace

// With the window as parent, the window owns the table, and the table is deleted along with it.
MenuHandlers::MenuHandlers(QWidget *window) : QObject(window)
{
    setObjectName(kTableName);
}

MenuHandlers *MenuHandlers::Of(const QWidget *window)
{
    if (!window)
        return nullptr;
    return window->findChild<MenuHandlers *>(kTableName, Qt::FindDirectChildrenOnly);
}

void MenuHandlers::Bind(QWidget *window, const QString &name, Handler handler)
{
    MenuHandlers *table = Of(window);
    if (!table)
        table = new MenuHandlers(window);
    // A rebound name keeps its place, so Names still lists it where it was first bound.
    for (auto &binding : table->mBindings) {
        if (binding.first == name) {
            binding.second = std::move(handler);
            return;
        }
    }
    table->mBindings.emplace_back(name, std::move(handler));
}

bool MenuHandlers::Has(const QString &name) const
{
    for (const auto &binding : mBindings) {
        if (binding.first == name)
            return true;
    }
    return false;
}

QStringList MenuHandlers::Names() const
{
    QStringList names;
    for (const auto &binding : mBindings)
        names << binding.first;
    return names;
}

std::optional<bool> MenuHandlers::Run(const QString &name) const
{
    for (const auto &binding : mBindings) {
        if (binding.first == name) {
            // A copy: the handler may rebind its own name while it runs.
            const Handler handler = binding.second;
            // An empty handler still counts as bound for Has, but Run reports false for it.
            return handler ? handler() : false;
        }
    }
    return std::nullopt;
}

} // namespace ui
