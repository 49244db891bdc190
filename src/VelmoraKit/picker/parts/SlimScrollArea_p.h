#pragma once

#include <QScrollArea>

namespace vmk {

/// Scrolls its content up and down under a bar that is slim enough for the content's own right margin.
/// The content keeps whatever size it is given.
class SlimScrollArea : public QScrollArea {
public:
    explicit SlimScrollArea(QWidget* content, QWidget* parent = nullptr);
};

} // namespace vmk
