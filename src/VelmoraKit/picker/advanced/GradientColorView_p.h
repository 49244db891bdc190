#pragma once

#include <QWidget>

class QComboBox;
class QVBoxLayout;

namespace vmk {

class AdvancedColorPickerModel;

/// The Gradient tab: type and angle, a preview bar, a row for each stop, and My Gradients.
/// Its container gives its layout the margins and the spacing.
class GradientColorView : public QWidget {
public:
    explicit GradientColorView(AdvancedColorPickerModel* model, QWidget* parent = nullptr);

private:
    QLayout* makeTypeRow();
    void refresh();

    AdvancedColorPickerModel* m_model;
    QComboBox* m_typePicker = nullptr;
    QList<QWidget*> m_angleControls;
    QVBoxLayout* m_stops;
    QList<QWidget*> m_rows;
};

} // namespace vmk
