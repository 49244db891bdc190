#pragma once

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/Color.h>

#include <QUuid>
#include <QWidget>

namespace vmk {

class VMKNewSegmentCell;

/// One segment, shared between the host and the control. An empty text is absent.
/// A change shows at the next selection, or when the control is next shown.
struct VMKNewSegment {
    /// For imageNamed(). It is drawn above the title, in the colour of the text.
    QString image;
    QString title;
    QString tooltip;
    QString accessibilityLabel;
    /// A hidden segment takes no room, but keeps its index.
    bool isHidden = false;
    QUuid id = QUuid::createUuid();

    bool operator==(const VMKNewSegment& other) const { return id == other.id; }
};

using VMKNewSegments = QList<std::shared_ptr<VMKNewSegment>>;

class VMK_EXPORT VMKNewSegmentedControlDelegate : public WeakTarget {
public:
    /// The user chose a segment, perhaps the selected one. It is also called once after the control is first
    /// shown, unless externalSelect() came before.
    virtual void selectionChanged(int index) = 0;
};

/// A flat row of segments of equal width, the selected one underlined. The arrow keys move the selection.
class VMK_EXPORT VMKNewSegmentedControl : public QWidget {
    Q_OBJECT

public:
    /// `foregroundColor` is that of the underline.
    explicit VMKNewSegmentedControl(const VMKNewSegments& segments, Binding<int> selectedIndex = {},
                                    VMKNewSegmentedControlDelegate* delegate = nullptr,
                                    const std::optional<Color>& foregroundColor = {}, QWidget* parent = nullptr);

    /// An index outside the row underlines no segment.
    int selectedIndex() const { return m_selectedIndex.get(); }
    /// Selects without telling the delegate.
    void externalSelect(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<VMKNewSegmentCell*> visibleCells() const;
    void select(int index, bool tellsDelegate);
    void refresh();

    const Binding<int> m_selectedIndex;
    const Weak<VMKNewSegmentedControlDelegate> m_delegate;
    QList<VMKNewSegmentCell*> m_cells;
    bool m_owesFirstSelection = true;
};

/// Makes segmented controls, and speaks for the one that it made last.
class VMK_EXPORT VMKNewSegmentedControlWrapper {
public:
    /// The caller owns the control.
    QWidget* createSegmentControl(const VMKNewSegments& segments, VMKNewSegmentedControlDelegate* delegate,
                                  const std::optional<Color>& foregroundColor = {});

    /// The delegate is not told. Does nothing without a control.
    void select(int index);
    /// 0 before a control is made.
    int selectedIndex() const { return m_selectedIndex.get(); }

private:
    QPointer<VMKNewSegmentedControl> m_segmentedControl;
    Binding<int> m_selectedIndex;
};

} // namespace vmk
