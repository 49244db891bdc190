#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace vmk {

/// Opens the context menu of a saved colour or gradient. It returns at once; the menu goes with its owner.
void showDeleteMenu(QWidget* owner, const QPoint& screenPosition, std::function<void()> deleteItem);

} // namespace vmk
