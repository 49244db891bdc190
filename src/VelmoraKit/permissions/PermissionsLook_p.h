#pragma once

#include <VelmoraKit/components/VMKButtonStyle.h>
#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QLabel>

namespace vmk {

/// Plain text in the strong text colour, wrapped to a number of lines at most.
class PermissionsLabel : public QLabel {
public:
    explicit PermissionsLabel(const QString& text, const QFont& font = systemFont(), int lineLimit = 1,
                              QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }
    bool hasHeightForWidth() const override { return m_lineLimit > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString shownText(int width) const;

    const int m_lineLimit;
};

/// The colour of a row's link: that of the row's button where it reads on the rows, else a lighter blue of its family.
Color permissionsLinkColor();

/// The buttons of the permissions window.
StyledButton* permissionsButton(const QString& text, const Color& background,
                                const std::optional<Color>& textColor = {}, bool helpButton = false);

} // namespace vmk
