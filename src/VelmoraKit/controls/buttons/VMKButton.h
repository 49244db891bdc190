#pragma once

#include <VelmoraKit/controls/buttons/VMKButtonCell.h>
#include <VelmoraKit/platform/graphics/AttributedString.h>
#include <VelmoraKit/platform/graphics/Image.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QPushButton>

namespace vmk {

struct FocusRingColors;

struct VMKButtonLayout {
    /// The bounds less the margins and the room for the shadow.
    QRectF contentBounds;
    QRectF imageRect;
    /// Before the text inset.
    QRectF titleRect;
    /// What image, gap and title need together, and the same once the title is shortened to fit.
    double naturalWidth = 0;
    double fittedWidth = 0;
};

/// A push button that draws everything itself: a rounded background with a shadow and an outline, an image
/// and a title. Every effective value and drawing step may be overridden, and the rest follows.
///
/// A new button toggles: its state is isChecked(). For a plain action, give it a momentary type.
class VMK_EXPORT VMKButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle STORED false)
    Q_PROPERTY(
        std::optional<vmk::Color> backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY lookChanged)
    Q_PROPERTY(std::optional<vmk::Color> backgroundAlternateColor READ backgroundAlternateColor WRITE
                   setBackgroundAlternateColor NOTIFY lookChanged)
    Q_PROPERTY(std::optional<vmk::Color> secondaryBackgroundColor READ secondaryBackgroundColor WRITE
                   setSecondaryBackgroundColor NOTIFY lookChanged)
    Q_PROPERTY(std::optional<vmk::Color> hoverBackgroundColor READ hoverBackgroundColor WRITE setHoverBackgroundColor
                   NOTIFY lookChanged)
    Q_PROPERTY(std::optional<vmk::Color> textColor READ textColor WRITE setTextColor NOTIFY lookChanged)
    Q_PROPERTY(std::optional<vmk::Color> textAlternateColor READ textAlternateColor WRITE setTextAlternateColor NOTIFY
                   lookChanged)
    Q_PROPERTY(std::optional<vmk::Color> hoverTextColor READ hoverTextColor WRITE setHoverTextColor NOTIFY lookChanged)
    Q_PROPERTY(
        std::optional<vmk::Color> contentTintColor READ contentTintColor WRITE setContentTintColor NOTIFY lookChanged)
    Q_PROPERTY(std::optional<vmk::Color> strokeColor READ strokeColor WRITE setStrokeColor NOTIFY lookChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY lookChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    Q_PROPERTY(std::optional<vmk::Shadow> buttonShadow READ buttonShadow WRITE setButtonShadow NOTIFY lookChanged)
    Q_PROPERTY(bool hasShadow READ hasShadow WRITE setHasShadow NOTIFY lookChanged)
    Q_PROPERTY(double highlightOpacity READ highlightOpacity WRITE setHighlightOpacity NOTIFY lookChanged)
    Q_PROPERTY(double disabledOpacity READ disabledOpacity WRITE setDisabledOpacity NOTIFY lookChanged)
    Q_PROPERTY(bool shouldDimWhenHighlighted READ shouldDimWhenHighlighted WRITE setShouldDimWhenHighlighted NOTIFY
                   lookChanged)
    Q_PROPERTY(bool shouldDrawBottomHighlightWhenOn READ shouldDrawBottomHighlightWhenOn WRITE
                   setShouldDrawBottomHighlightWhenOn NOTIFY lookChanged)
    Q_PROPERTY(vmk::Image image READ image WRITE setImage NOTIFY lookChanged)
    Q_PROPERTY(vmk::Image alternateImage READ alternateImage WRITE setAlternateImage NOTIFY lookChanged)
    Q_PROPERTY(
        bool syncImageColorWithText READ syncImageColorWithText WRITE setSyncImageColorWithText NOTIFY lookChanged)
    Q_PROPERTY(ImagePosition imagePosition READ imagePosition WRITE setImagePosition NOTIFY lookChanged)
    Q_PROPERTY(double imagePadding READ imagePadding WRITE setImagePadding NOTIFY lookChanged)
    Q_PROPERTY(double verticalImagePadding READ verticalImagePadding WRITE setVerticalImagePadding NOTIFY lookChanged)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY lookChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY lookChanged)
    Q_PROPERTY(QPointF textInset READ textInset WRITE setTextInset NOTIFY lookChanged)
    Q_PROPERTY(QString titleSuffix READ titleSuffix WRITE setTitleSuffix NOTIFY lookChanged)
    Q_PROPERTY(bool shouldUseFlippedCoordinates READ shouldUseFlippedCoordinates WRITE setShouldUseFlippedCoordinates
                   NOTIFY lookChanged)

public:
    enum class ButtonType : unsigned {
        MomentaryLight,
        PushOnPushOff,
        Toggle,
        Switch,
        Radio,
        MomentaryChange,
        OnOff,
        MomentaryPushIn,
        Accelerator,
        MultiLevelAccelerator,
    };
    Q_ENUM(ButtonType)

    /// With NoImage and from ImageBelow on, Overlaps apart, the image lies at the content's left edge.
    enum class ImagePosition {
        NoImage,
        ImageOnly,
        ImageLeft,
        ImageRight,
        ImageBelow,
        ImageAbove,
        ImageOverlaps,
        ImageLeading,
        ImageTrailing,
    };
    Q_ENUM(ImagePosition)

    explicit VMKButton(QWidget* parent = nullptr);
    explicit VMKButton(const QString& title, QWidget* parent = nullptr);

    /// Gives all of them the largest system font, up to 13 points, in which each title fits its button.
    /// Buttons without a title or without room for one set no limit.
    static void synchronizeButtonTextSizes(const QList<QAbstractButton*>& buttons);

    ButtonType buttonType() const { return m_buttonType; }
    /// Takes Toggle and the three momentary types, which are never on, and ignores the other named ones.
    void setButtonType(ButtonType type);
    bool isOn() const { return isChecked(); }

    /// text() as it is shown: here "&" is a character like any other.
    QString title() const;
    void setTitle(const QString& title);
    /// The title in the button's font, unless one was set with attributes of its own.
    AttributedString attributedTitle() const;
    void setAttributedTitle(const AttributedString& title);

    /// Without a fill no background, shadow or gradient is drawn.
    std::optional<Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const std::optional<Color>& color) { change(m_backgroundColor, color); }
    /// The fill while on.
    std::optional<Color> backgroundAlternateColor() const { return m_backgroundAlternateColor; }
    void setBackgroundAlternateColor(const std::optional<Color>& color) { change(m_backgroundAlternateColor, color); }
    /// Makes the fill a gradient while the button is at rest.
    std::optional<Color> secondaryBackgroundColor() const { return m_secondaryBackgroundColor; }
    void setSecondaryBackgroundColor(const std::optional<Color>& color) { change(m_secondaryBackgroundColor, color); }
    std::optional<Color> hoverBackgroundColor() const { return m_hoverBackgroundColor; }
    void setHoverBackgroundColor(const std::optional<Color>& color) { change(m_hoverBackgroundColor, color); }

    /// By default the palette's text_strong.
    std::optional<Color> textColor() const { return m_textColor; }
    void setTextColor(const std::optional<Color>& color) { change(m_textColor, color); }
    /// While on, and while a momentary button is pressed. By default the palette's text_weak.
    std::optional<Color> textAlternateColor() const { return m_textAlternateColor; }
    void setTextAlternateColor(const std::optional<Color>& color) { change(m_textAlternateColor, color); }
    std::optional<Color> hoverTextColor() const { return m_hoverTextColor; }
    void setHoverTextColor(const std::optional<Color>& color) { change(m_hoverTextColor, color); }
    /// Colours the title and the image, in every state.
    std::optional<Color> contentTintColor() const { return m_contentTintColor; }
    void setContentTintColor(const std::optional<Color>& color) { change(m_contentTintColor, color); }

    std::optional<Color> strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const std::optional<Color>& color) { change(m_strokeColor, color); }
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double value) { change(m_strokeWidth, value); }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double value) { change(m_cornerRadius, value); }
    /// By default the theme's. The background shrinks to leave it room.
    std::optional<Shadow> buttonShadow() const { return m_buttonShadow; }
    void setButtonShadow(const std::optional<Shadow>& shadow) { change(m_buttonShadow, shadow); }
    bool hasShadow() const { return m_hasShadow; }
    void setHasShadow(bool on) { change(m_hasShadow, on); }

    /// The alpha of the black laid over a pressed button, or of the whole button if it dims.
    double highlightOpacity() const { return m_highlightOpacity; }
    void setHighlightOpacity(double value) { change(m_highlightOpacity, value); }
    double disabledOpacity() const { return m_disabledOpacity; }
    void setDisabledOpacity(double value) { change(m_disabledOpacity, value); }
    bool shouldDimWhenHighlighted() const { return m_shouldDimWhenHighlighted; }
    void setShouldDimWhenHighlighted(bool on) { change(m_shouldDimWhenHighlighted, on); }
    bool shouldDrawBottomHighlightWhenOn() const { return m_shouldDrawBottomHighlightWhenOn; }
    void setShouldDrawBottomHighlightWhenOn(bool on) { change(m_shouldDrawBottomHighlightWhenOn, on); }

    Image image() const { return m_image; }
    void setImage(const Image& image) { change(m_image, image); }
    /// Shown while on, at the size of image().
    Image alternateImage() const { return m_alternateImage; }
    void setAlternateImage(const Image& image) { change(m_alternateImage, image); }
    bool syncImageColorWithText() const { return m_syncImageColorWithText; }
    void setSyncImageColorWithText(bool on) { change(m_syncImageColorWithText, on); }
    ImagePosition imagePosition() const { return m_imagePosition; }
    void setImagePosition(ImagePosition value) { change(m_imagePosition, value); }
    /// The gap between image and title; 0 or less means 5.
    double imagePadding() const { return m_imagePadding; }
    void setImagePadding(double value) { change(m_imagePadding, value); }
    /// Moves the image down.
    double verticalImagePadding() const { return m_verticalImagePadding; }
    void setVerticalImagePadding(double value) { change(m_verticalImagePadding, value); }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment value) { change(m_alignment, value); }
    /// On each side of the content; a negative one means 5.
    double margin() const { return m_margin; }
    void setMargin(double value) { change(m_margin, value); }
    /// Moves the title.
    QPointF textInset() const { return m_textInset; }
    void setTextInset(const QPointF& value) { change(m_textInset, value); }
    /// Follows the title while the button is enabled.
    QString titleSuffix() const { return m_titleSuffix; }
    void setTitleSuffix(const QString& value) { change(m_titleSuffix, value); }
    /// When false, the y of the layout and of the drawing steps runs upward.
    bool shouldUseFlippedCoordinates() const { return m_shouldUseFlippedCoordinates; }
    void setShouldUseFlippedCoordinates(bool on) { change(m_shouldUseFlippedCoordinates, on); }
    bool isFlipped() const { return m_shouldUseFlippedCoordinates; }

    /// The image is fetched through themedImage() now, at each showing and at each change of theme.
    QString themedImageBaseName() const { return m_themedImageBaseName; }
    void setThemedImageBaseName(const QString& name);
    /// 1 shows the pointing hand.
    unsigned hoverCursorType() const { return m_hoverCursorType; }
    void setHoverCursorType(unsigned type);

    /// Whether the pointer is in the tracking area, which is the content rectangle.
    bool isHovering() const { return m_isHovering; }
    void setIsHovering(bool hovering);
    void disableHoverState() { setIsHovering(false); }
    QRectF trackingArea() const { return contentBoundsFromBounds(rect()); }

    /// Null unless one was set.
    VMKButtonCell* cell() const { return m_cell.get(); }
    void setCell(std::unique_ptr<VMKButtonCell> cell);

    // What is drawn in the present state.
    virtual std::optional<Color> effectiveBackgroundColor() const;
    virtual std::optional<Shadow> effectiveBackgroundShadow() const;
    virtual Color effectiveTextColor() const;
    virtual Color effectiveTextColorWithoutDisabledCheck() const;
    virtual Color effectiveTextAlternateColor() const;
    virtual AttributedString suffix() const;
    virtual AttributedString effectiveTitle() const;
    virtual std::optional<QFont> effectiveFont() const;
    virtual Image effectiveImage() const;
    virtual double effectiveImagePadding() const;
    virtual double effectiveMargin() const;
    virtual double lineHeight() const;

    virtual QSizeF calculateInsetForShadow(const std::optional<Shadow>& shadow) const;
    virtual QSizeF buttonInset() const;
    virtual QRectF contentBoundsFromBounds(const QRectF& bounds) const;
    virtual VMKButtonLayout calculateButtonLayoutForImage(const Image& image, const AttributedString& title) const;
    virtual QSizeF intrinsicContentSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void lookChanged();

protected:
    virtual void themeDidChange();
    virtual void drawBackground(QPainter& painter);
    virtual void drawImage(QPainter& painter, const Image& image, const QRectF& bounds, double alpha);
    virtual void drawTitle(QPainter& painter, const AttributedString& title, const QRectF& bounds);

    bool event(QEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent* event) override;

private:
    friend class VMKButtonCell;

    template <class T>
    void change(T& property, const T& value)
    {
        property = value;
        didChange();
    }
    void didChange();
    double contentWidth() const;
    QSizeF plainSize() const;
    Image plateImage(const QRectF& area, const Color& color) const;
    QRectF toWidget(const QRectF& rect) const;
    /// Where the fill lies: inside the room that the shadow takes.
    QRectF backgroundArea() const;
    /// The focus ring's colours for the fill that the button shows now.
    FocusRingColors focusRing() const;

    ButtonType m_buttonType = ButtonType::Toggle;
    AttributedString m_attributedTitle;
    std::optional<Color> m_backgroundColor;
    std::optional<Color> m_backgroundAlternateColor;
    std::optional<Color> m_secondaryBackgroundColor;
    std::optional<Color> m_hoverBackgroundColor;
    std::optional<Color> m_textColor;
    std::optional<Color> m_textAlternateColor;
    std::optional<Color> m_hoverTextColor;
    std::optional<Color> m_contentTintColor;
    std::optional<Color> m_strokeColor;
    double m_strokeWidth = 1;
    double m_cornerRadius = 0;
    std::optional<Shadow> m_buttonShadow;
    bool m_hasShadow = true;
    double m_highlightOpacity = 0.1;
    double m_disabledOpacity = 0.5;
    bool m_shouldDimWhenHighlighted = false;
    bool m_shouldDrawBottomHighlightWhenOn = false;
    Image m_image;
    Image m_alternateImage;
    bool m_syncImageColorWithText = false;
    ImagePosition m_imagePosition = ImagePosition::ImageLeft;
    double m_imagePadding = 0;
    double m_verticalImagePadding = 0;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    double m_margin = -1;
    QPointF m_textInset;
    QString m_titleSuffix;
    bool m_shouldUseFlippedCoordinates = true;
    QString m_themedImageBaseName;
    unsigned m_hoverCursorType = 0;
    bool m_isHovering = false;
    std::unique_ptr<VMKButtonCell> m_cell;

    // Kept because a text holds its measures, and an image its rendered pixels.
    mutable AttributedString m_measuredTitle;
    struct Plate {
        QSize size;
        QRectF area;
        double cornerRadius;
        Color color;
        std::optional<Shadow> shadow;

        bool operator==(const Plate&) const = default;
    };
    mutable std::pair<Plate, Image> m_plate;
    mutable struct {
        Image source;
        Color color;
        Image result;
    } m_tinted;
};

} // namespace vmk
