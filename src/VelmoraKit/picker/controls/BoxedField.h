#pragma once

#include <VelmoraKit/Export.h>

#include <QLineEdit>

namespace vmk {

/// Takes away the field's frame and background.
VMK_EXPORT void makeFieldBare(QLineEdit* field);
/// Paints the rounded box of the pickers' fields over the whole widget, from its paintEvent().
VMK_EXPORT void drawFieldBox(QWidget* widget);

/// Any kind of QLineEdit in that box.
template <std::derived_from<QLineEdit> Field>
class BoxedField : public Field {
public:
    template <class... Arguments>
    explicit BoxedField(Arguments&&... arguments)
        : Field(std::forward<Arguments>(arguments)...)
    {
        makeFieldBare(this);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        drawFieldBox(this);
        Field::paintEvent(event);
    }
};

} // namespace vmk
