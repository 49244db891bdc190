#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>

#include <QWidget>

class QComboBox;
class QSlider;

namespace vmk {

class ClassicColorModel;
class GradientBackgroundView;
class NumberField;
class NumberFieldDelegate;
class VMKButton;

/// The top of the classic picker: the choice of solid or gradient and, below it, the gradient's two ends,
/// style and angle. It shows the model and hands it what the user does.
class ClassicGradientArea : public QWidget {
public:
    ClassicGradientArea(ClassicColorModel* model, NumberFieldDelegate* fieldDelegate, QWidget* parent = nullptr);

    void fillInGradientControls();

private:
    VMKButton* makeColorButton(const char* name, const QString& toolTip, int x);
    VMKButton* makeStyleButton(const char* name, const QString& toolTip, int x, VMKGradientStyle style);
    void makeAngleView(NumberFieldDelegate* fieldDelegate);

    ClassicColorModel* m_model;
    QComboBox* m_colorOptionDropdown;
    GradientBackgroundView* m_gradientBar;
    VMKButton* m_primaryColorButton;
    VMKButton* m_secondaryColorButton;
    VMKButton* m_linearButton;
    VMKButton* m_radialButton;
    QWidget* m_gradientAngleView = nullptr;
    QSlider* m_angleControl = nullptr;
    NumberField* m_angleField = nullptr;
};

} // namespace vmk
