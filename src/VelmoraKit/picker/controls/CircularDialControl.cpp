/*
 * A round dial that edits an angle held in a binding. Mouse, keys and assistive technology all end
 * in setAngle(), and the subscription made in the constructor repaints the dial and announces the
 * new value. The bound number may be of any size or not finite, so it goes through usable() before
 * it is drawn, announced or stepped.
 */
#include <VelmoraKit/picker/controls/CircularDialControl.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/ViewShadow.h>
#include <VelmoraKit/controls/fields/AccessibleSlider_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QKeyEvent>
#include <QtMath>

namespace vmk {

namespace {

constexpr double fullTurn = 360;
constexpr double knobSize = 7;

// What is no number of ordinary size counts as 0.
double usable(double angle)
{
    // NaN and the infinities fail the comparison too, and the limit keeps later conversions to
    // qint64 in range.
    return std::abs(angle) < 1e15 ? angle : 0;
}

class AccessibleDial : public AccessibleValueWidget {
public:
    explicit AccessibleDial(CircularDialControl* dial)
        : AccessibleValueWidget(dial, QAccessible::Dial)
    {
    }

    static QAccessibleInterface* make(const QString&, QObject* object)
    {
        // Qt offers objects of other classes to the factory as well; null leaves them to other
        // factories.
        auto* dial = qobject_cast<CircularDialControl*>(object);
        return dial ? new AccessibleDial(dial) : nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::text(kind);
        //: Degree value accessibility label for Circular dial control
        return formatted(VMKit::tr("%lld°"), currentValue().toLongLong());
    }

    QStringList actionNames() const override
    {
        return dial()->isEnabled() ? QStringList{increaseAction(), decreaseAction(), setFocusAction()} : QStringList();
    }

    void doAction(const QString& name) override
    {
        if (name == increaseAction() && dial()->isEnabled())
            dial()->increment();
        else if (name == decreaseAction() && dial()->isEnabled())
            dial()->decrement();
        else
            QAccessibleWidget::doAction(name);
    }

    QVariant currentValue() const override { return qint64(usable(dial()->angle())); }
    QVariant minimumValue() const override { return 0; }
    QVariant maximumValue() const override { return fullTurn - 1; }
    QVariant minimumStepSize() const override { return 1; }

    void setCurrentValue(const QVariant& value) override
    {
        // fmod keeps the sign, hence the added turn and the second fmod: -90 becomes 270, and 450
        // becomes 90.
        if (dial()->isEnabled())
            dial()->setAngle(std::fmod(std::fmod(usable(value.toDouble()), fullTurn) + fullTurn, fullTurn));
    }

private:
    CircularDialControl* dial() const { return static_cast<CircularDialControl*>(widget()); }
};

} // namespace

CircularDialControl::CircularDialControl(Binding<double> angle, double circleSize,
                                         const std::optional<QString>& accessibilityLabel, QWidget* parent)
    : QWidget(parent)
    , m_angle(std::move(angle))
{
    QAccessible::installFactory(AccessibleDial::make);
    //: Circular dial control accessibility label
    setAccessibleName(accessibilityLabel.value_or(VMKit::tr("Angle dial")));
    setFocusPolicy(Qt::StrongFocus);
    setCircleSize(circleSize);
    shadow(this, Shadow{Color::gray(0, 0.33), 3, {0, 0}}, ellipsePath);

    m_angle.subscribe(this, [this](double value) {
        update();
        QAccessibleValueChangeEvent change(this, qint64(usable(value)));
        QAccessible::updateAccessibility(&change);
    });
}

void CircularDialControl::setCircleSize(double size)
{
    // A negative size or NaN gives 0. The widget is rounded up to whole pixels, so a circle of
    // 40.5 gets 41 and is not cut off.
    m_circleSize = size > 0 ? std::min<double>(size, QWIDGETSIZE_MAX) : 0;
    setFixedSize(qCeil(m_circleSize), qCeil(m_circleSize));
}

void CircularDialControl::increment()
{
    // 359 goes on to 0.
    setAngle(std::fmod(usable(angle()) + 1, fullTurn));
}

void CircularDialControl::decrement()
{
    // 0 goes back to 359, and 0.5 to 359.5.
    const double less = usable(angle()) - 1;
    setAngle(less < 0 ? less + fullTurn : less);
}

void CircularDialControl::turnTo(QMouseEvent* event)
{
    // buttons() tells what is held down, so the test also holds for move events, where button()
    // names none.
    if (!(event->buttons() & Qt::LeftButton))
        return event->ignore();
    const double center = m_circleSize / 2;
    // With x first and y pointing up, 0 is at the top and angles grow clockwise: right of the
    // centre is 90, below it 180, and left of it -90, which becomes 270.
    const double degrees =
        qRadiansToDegrees(std::atan2(event->position().x() - center, center - event->position().y()));
    setAngle(degrees < 0 ? degrees + fullTurn : degrees);
}

void CircularDialControl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right: increment(); break;
    case Qt::Key_Down:
    case Qt::Key_Left: decrement(); break;
    // Other keys are left to the parent widget.
    default: event->ignore();
    }
}

void CircularDialControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF face(0, 0, m_circleSize, m_circleSize);
    const double radians = qDegreesToRadians(usable(angle()));
    // The reverse of turnTo(): at 90 degrees the knob lies to the right. Its centre is a third of
    // the diameter out, so a dial of 30 has it 10 from the middle.
    const QPointF knob = face.center() + QPointF(std::sin(radians), -std::cos(radians)) * m_circleSize / 3;
    fill(painter, ellipsePath(face), palette::button_secondary_fill_base_stop());
    fill(painter, ellipsePath(centered({knobSize, knobSize}, knob)), palette::text_weak());
    drawFocusRing(painter, this, face, m_circleSize / 2);
}

} // namespace vmk
