#pragma once

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/platform/graphics/Color.h>

#include <QWidget>

namespace vmk {

/// A countdown ring: it shows what is left of something, and turns from green to yellow to red as that runs out.
class VMK_EXPORT VMCCircularProgressView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValueChanged)

public:
    explicit VMCCircularProgressView(QWidget* parent = nullptr);

    /// The fraction used, from 0 to 1. What is not a number is drawn as all used.
    double currentValue() const { return m_currentValue; }
    void setCurrentValue(double value);

    /// For values up to 0.66, up to 0.9, and above. Nothing gives the default.
    std::optional<Color> progressColor() const { return m_progressColor; }
    void setProgressColor(const std::optional<Color>& color);
    std::optional<Color> warningColor() const { return m_warningColor; }
    void setWarningColor(const std::optional<Color>& color);
    std::optional<Color> expiredColor() const { return m_expiredColor; }
    void setExpiredColor(const std::optional<Color>& color);
    /// The colour for the present value.
    Color fetchColor() const { return colorFor(m_currentValue); }
    Color currentProgressColor() const { return fetchColor(); }

    /// A white disc behind the ring, and a light track.
    bool showBackground() const { return m_showBackground; }
    void setShowBackground(bool show);
    /// The ring's thickness as a fraction of the view's width.
    double progressBarWidthPercentage() const { return m_progressBarWidthPercentage; }
    void setProgressBarWidthPercentage(double fraction);

    QSize sizeHint() const override { return {48, 48}; }

Q_SIGNALS:
    void currentValueChanged(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color colorFor(double value) const;

    double m_currentValue = 0;
    std::optional<Color> m_progressColor;
    std::optional<Color> m_warningColor;
    std::optional<Color> m_expiredColor;
    bool m_showBackground = true;
    double m_progressBarWidthPercentage = 0.05;
};

inline constexpr double kDefaultTotal = 30;

/// The ring, driven by a count against a total.
class VMK_EXPORT VMCCircularProgressViewController : public VMCCircularProgressView {
    Q_OBJECT

public:
    using VMCCircularProgressView::VMCCircularProgressView;

    VMCCircularProgressView* progressView() { return this; }
    double progress() const { return m_progress; }
    void setProgress(double progress);
    /// A new total shows with the next different progress.
    double total() const { return m_total; }
    void setTotal(double total) { m_total = total; }

private:
    double m_progress = 0;
    double m_total = kDefaultTotal;
};

/// The ring, following a bound value.
class VMK_EXPORT CircularProgressViewRepresentable : public VMCCircularProgressView {
    Q_OBJECT

public:
    CircularProgressViewRepresentable(const Binding<double>& currentValue, bool showBackground,
                                      const Color& warningColor, const Color& expiredColor, const Color& progressColor,
                                      QWidget* parent = nullptr);
};

} // namespace vmk
