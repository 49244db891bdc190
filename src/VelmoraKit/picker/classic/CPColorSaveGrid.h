#pragma once

#include <VelmoraKit/picker/classic/CPColorSwatch.h>

namespace vmk {

class VMKButton;

class VMK_EXPORT ColorSaveGridDelegate : public WeakTarget {
public:
    virtual void gridColorSelectedWithColor(const Color& color) = 0;
    /// The colour that "+" adds.
    virtual Color addNewColor() = 0;
    /// The whole list as keyed archives, after each addition and deletion.
    virtual void colorsUpdatedWithColors(const QList<QByteArray>& archives) = 0;
    virtual void heightChangedWithHeight(double height) = 0;
};

/// "My Colors" in the classic picker: the saved colours, eight to a row, and a button that adds one.
class VMK_EXPORT CPColorSaveGrid : public QWidget, public ColorSwatchSelectionDelegate {
    Q_OBJECT

public:
    static constexpr int CP_SWATCH_SIZE = CPColorSwatch::side;
    static constexpr int CP_SWATCH_PADDING = CPColorSwatch::pitch - CPColorSwatch::side;
    static constexpr int CP_SWATCH_LEFT_EDGE_PADDING = 7;
    static constexpr int CP_SWATCH_TOP_EDGE_PADDING = 6;
    static constexpr int CP_SWATCHES_PER_ROW = 8;

    explicit CPColorSaveGrid(QWidget* parent = nullptr);

    ColorSaveGridDelegate* delegate() const { return m_delegate; }
    void setDelegate(ColorSaveGridDelegate* delegate) { m_delegate = delegate; }

    const QList<Color>& colors() const { return m_colors; }
    const QList<CPColorSwatch*>& colorSwatches() const { return m_swatches; }
    VMKButton* addButton() const { return m_addButton; }

    /// Replaces the list without saving it. What does not decode is logged and not shown.
    void loadColorData(const QList<QByteArray>& colorData);

    void addButtonClicked();
    void colorSwatchSelected(qint64 index) override;
    bool canDeleteColorSwatches() const override { return true; }
    void colorSwatchDeleted(qint64 index) override;

    QSize sizeHint() const override;

private:
    void updateUI();
    QRect frameForButton(int index) const;
    void placeSwatchesInView();
    void saveColorData();

    Weak<ColorSaveGridDelegate> m_delegate;
    QList<Color> m_colors;
    QList<CPColorSwatch*> m_swatches;
    VMKButton* m_addButton;
};

} // namespace vmk
