#pragma once

#include <QComboBox>

namespace vmk {

/// A pop-up of texts that looks like the pickers' other raised controls. Its shadow falls on its parent.
class PickerPopUp : public QComboBox {
public:
    explicit PickerPopUp(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vmk
