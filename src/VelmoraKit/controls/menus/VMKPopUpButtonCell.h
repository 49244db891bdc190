#pragma once

#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/menus/ControlSize.h>
#include <VelmoraKit/platform/graphics/AttributedString.h>

class QComboBox;

namespace vmk {

/// The look of a VMKPopUpButton. Its settings repaint the button; derive from it to change a drawing step.
/// Its rectangles have y downward.
class VMK_EXPORT VMKPopUpButtonCell {
public:
    using ImagePosition = VMKButton::ImagePosition;
    /// How a highlight or the on state shows. See selectImage().
    enum StyleMask { NoMask = 0, ContentsMask = 1, PushInMask = 2 };

    VMKPopUpButtonCell() = default;
    virtual ~VMKPopUpButtonCell() = default;
    Q_DISABLE_COPY_MOVE(VMKPopUpButtonCell)

    /// The button whose selected item and state it draws.
    QComboBox* controlView() const { return m_controlView; }

    /// The title's font, as fontFaceWithName() takes it. When none is found, the system font.
    QString displayFontFamily() const { return m_displayFontFamily; }
    void setDisplayFontFamily(const QString& name) { change(m_displayFontFamily, name); }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { change(m_cornerRadius, radius); }
    /// Whether the background casts the theme's button shadow. Its room is left free either way.
    bool hasInteriorShadow() const { return m_hasInteriorShadow; }
    void setHasInteriorShadow(bool has) { change(m_hasInteriorShadow, has); }
    bool isBordered() const { return m_bordered; }
    void setBordered(bool bordered) { change(m_bordered, bordered); }

    /// Without a colour, the palette's is drawn.
    std::optional<Color> textColor() const { return m_textColor; }
    void setTextColor(const std::optional<Color>& color) { change(m_textColor, color); }
    std::optional<Color> borderColor() const { return m_borderColor; }
    void setBorderColor(const std::optional<Color>& color) { change(m_borderColor, color); }
    std::optional<Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const std::optional<Color>& color) { change(m_backgroundColor, color); }

    /// Sizes the arrows. The title has the size of the button's font.
    ControlSize controlSize() const { return m_controlSize; }
    void setControlSize(ControlSize size) { change(m_controlSize, size); }
    /// A pull-down has one arrow, and always shows its first item, which is left out of its menu.
    bool pullsDown() const { return m_pullsDown; }
    void setPullsDown(bool pullsDown) { change(m_pullsDown, pullsDown); }

    ImagePosition imagePosition() const { return m_imagePosition; }
    void setImagePosition(ImagePosition position) { change(m_imagePosition, position); }
    Image alternateImage() const { return m_alternateImage; }
    void setAlternateImage(const Image& image) { change(m_alternateImage, image); }
    int showsStateBy() const { return m_showsStateBy; }
    void setShowsStateBy(int masks) { change(m_showsStateBy, masks); }
    int highlightsBy() const { return m_highlightsBy; }
    void setHighlightsBy(int masks) { change(m_highlightsBy, masks); }
    /// True while the menu is open.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { change(m_highlighted, highlighted); }
    bool state() const { return m_state; }
    void setState(bool on) { change(m_state, on); }

    bool isEnabled() const;
    QString title() const;
    /// The shown item's icon, tinted.
    Image image() const;
    /// The size at which every item fits.
    virtual QSizeF cellSize() const;

    virtual void drawWithFrame(QPainter& painter, const QRectF& frame) const;
    virtual void drawBackground(QPainter& painter, const QRectF& rect) const;
    virtual void drawArrowsInRect(QPainter& painter, const QRectF& rect) const;
    /// `adjustment` is the width kept free for the arrows.
    virtual void drawTextInFrame(QPainter& painter, const QRectF& frame, const Image& image, int adjustment) const;
    virtual void drawImage(QPainter& painter, const Image& image, const QRectF& frame, int adjustment) const;
    virtual void drawImageInRect(QPainter& painter, const Image& image, const QRectF& rect) const;

    virtual AttributedString adjustedAttributedText() const;
    /// image(), or the alternate image: when highlighted if highlightsBy() is ContentsMask and showsStateBy() is
    /// NoMask; in the on state if they are ContentsMask | PushInMask and ContentsMask.
    virtual Image selectImage() const;
    virtual QRectF rectForImageSize(const QSizeF& size, const QRectF& frame) const;
    /// Cuts off the fractions of origin and size.
    virtual QRectF AlignFrameToNearestPixel(const QRectF& frame) const;

private:
    friend class VMKPopUpButton;

    template <class T>
    void change(T& setting, const T& value)
    {
        setting = value;
        lookDidChange();
    }
    void lookDidChange();
    int shownIndex() const;
    QFont titleFont() const;

    QComboBox* m_controlView = nullptr;
    QString m_displayFontFamily;
    double m_cornerRadius = 2;
    bool m_hasInteriorShadow = true;
    bool m_bordered = false;
    std::optional<Color> m_textColor;
    std::optional<Color> m_borderColor;
    std::optional<Color> m_backgroundColor;
    ControlSize m_controlSize = ControlSize::Regular;
    bool m_pullsDown = false;
    ImagePosition m_imagePosition = ImagePosition::ImageLeft;
    Image m_alternateImage;
    int m_showsStateBy = NoMask;
    int m_highlightsBy = ContentsMask;
    bool m_highlighted = false;
    bool m_state = false;
};

} // namespace vmk
