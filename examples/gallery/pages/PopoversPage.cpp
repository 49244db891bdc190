/*
 * Shows popovers live and still: a row of buttons that open them, the same balloons laid out as
 * plain widgets, and an alert. build goes through the table of edges once and makes an opener, a
 * standard balloon and a host-coloured balloon for each entry, so the rows share one order.
 * Widgets are made without a parent and adopted afterwards, by a button, a balloon or the page.
 * The initialiser at the end registers build, which is how the gallery gets hold of it.
 */
#include "Page.h"

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/popovers/VMCPopover.h>
#include <VelmoraKit/platform/graphics/Geometry.h>
#include <VelmoraKit/platform/windows/Alert.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vmk;
using namespace gallery;

namespace {

// The edge is the side of the anchor where the popover goes, so the arrow sits on the opposite
// side of the balloon: one that hangs below its anchor has its arrow on top.
const std::pair<QString, RectEdge> edges[] = {
    {"Below", RectEdge::MinY}, {"Above", RectEdge::MaxY}, {"Left", RectEdge::MinX}, {"Right", RectEdge::MaxX}};

QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setContentsMargins(16, 12, 16, 12);
    return label;
}

// A template, so that it takes a Popover as well as a VMCPopover. The button becomes the parent of
// the popover and of the content before the content is handed over, so neither is left without an
// owner if the popover is never opened.
template <class Kind>
QPushButton* opener(const QString& title, Kind* popover, QWidget* content, RectEdge edge = RectEdge::MinY)
{
    auto* button = new QPushButton(title);
    popover->setParent(button);
    content->setParent(button);
    // A child that is not hidden explicitly would appear on the button's face as soon as the
    // button is shown.
    content->hide();
    popover->setContentViewController(content);
    // The popover is the context of the connection, which therefore ends with it. The lambda keeps
    // copies of the pointer and the edge, since opener has long returned when a click comes.
    QObject::connect(button, &QPushButton::clicked, popover,
                     [=] { popover->isShown() ? popover->close() : popover->showRelativeToRect({}, button, edge); });
    return button;
}

Popover* popover(PopoverBehavior behavior = PopoverBehavior::Transient)
{
    auto* popover = new Popover;
    popover->setBehavior(behavior);
    return popover;
}

// Makes new widgets on each call, because a widget can have just one parent and build needs the
// form in several places.
QWidget* form()
{
    auto* form = new QWidget;
    auto* kind = new QComboBox;
    kind->addItems({"Chapter", "To do", "Comment"});
    auto* more = new QCheckBox("Add a note");
    auto* text = new QLineEdit;
    text->setPlaceholderText("Note");

    auto* layout = new QFormLayout(form);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addRow("Name", new QLineEdit("Opening scene"));
    layout->addRow("Kind", kind);
    layout->addRow(more, opener("What is this?", popover(), note("A popover in a popover."), RectEdge::MaxX));
    layout->addRow(text);
    // toggled is sent only on a change, so the field must be hidden by hand to match the box,
    // which starts unchecked.
    text->hide();
    QObject::connect(more, &QCheckBox::toggled, text, &QWidget::setVisible);
    return form;
}

QLabel* whiteNote(const QString& text)
{
    QLabel* label = note(text);
    setAppearance(label, Appearance::Dark);
    return label;
}

void colour(VMCPopoverBackgroundView& balloon)
{
    balloon.setFillColor(theme().highlightColor());
    balloon.setArrowColor(theme().highlightColor());
}

// Sets up by hand what an open popover would set up itself. The order matters: the edge and the
// fixed size come first, because the label's place is worked out from the balloon's final rect.
QWidget* stillBalloon(RectEdge edge, const QString& text)
{
    auto* balloon = new VMCPopoverBackgroundView;
    colour(*balloon);
    QLabel* label = whiteNote(text);
    label->setParent(balloon);
    label->setAlignment(Qt::AlignCenter);
    balloon->setPopoverEdge(edge);
    // The arrow points at the middle of what the anchor covers, and this one covers everything.
    balloon->setPopoverOrigin({-1e5, -1e5, 2e5, 2e5});
    balloon->setFixedSize(balloon->sizeForBackgroundViewWithContentSize({110, 44}, edge).toSize());
    // The balloon gives the content frame with y counted from the bottom, while Qt counts from the
    // top, hence the flip within the balloon's height.
    label->setGeometry(
        flipped(balloon->contentViewFrameForBackgroundFrame(balloon->rect(), edge), balloon->height()).toRect());
    return balloon;
}

// Leaves room for an arrow above and below where the balloon has none, so that the bodies in a row line up.
QWidget* level(QWidget* balloon, RectEdge edge, int arrowDepth)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    // With an arrow depth of 10, a balloon below its anchor has its arrow on top and gets margins
    // of 0 and 10, and one to the left gets 10 and 10. Either way the body starts 10 down and the
    // box is the body plus 20.
    layout->setContentsMargins(0, edge == RectEdge::MinY ? 0 : arrowDepth, 0, edge == RectEdge::MaxY ? 0 : arrowDepth);
    layout->addWidget(balloon);
    return box;
}

void build(Page& page)
{
    // An arrow above or below adds to the height and one at the side does not, so the difference
    // between two empty balloons is the arrow's depth; whatever padding they have cancels out.
    const int arrowDepth = PopoverBalloon::sizeForContent({}, RectEdge::MinY).height()
                           - PopoverBalloon::sizeForContent({}, RectEdge::MinX).height();
    // Made only to be measured, and never shown. Its sizes are fractional, so the depth is rounded
    // for the layout margins, which are whole numbers.
    VMCPopoverBackgroundView shape;
    const int customArrowDepth = qRound(shape.sizeForBackgroundViewWithContentSize({}, RectEdge::MinY).height()
                                        - shape.sizeForBackgroundViewWithContentSize({}, RectEdge::MinX).height());
    QList<QWidget*> openers;
    QList<QWidget*> balloons;
    QList<QWidget*> coloured;
    for (const auto& [name, edge] : edges) {
        openers.append(opener(name, popover(), note("It goes where there is room."), edge));
        balloons.append(level(PopoverBalloon::around(note(name), edge), edge, arrowDepth));
        coloured.append(level(stillBalloon(edge, name), edge, customArrowDepth));
    }

    page.addSection("Popovers");
    page.addRow(openers << opener("With a form", popover(), form())
                        << opener("Stays open", popover(PopoverBehavior::ApplicationDefined), form()));
    page.addRow(balloons);
    page.addRow({PopoverBalloon::around(form())});

    page.addSection("Balloons in the host's colours");
    auto* custom = new VMCPopover;
    colour(*custom->backgroundView());
    page.addRow(coloured << opener("Show one", custom, whiteNote("Clicks outside it still count.")));

    page.addSection("Alerts");
    auto* ask = new QPushButton("Ask");
    // The lambda uses no object but the button that sends the signal, so the pointer is valid
    // whenever it runs.
    QObject::connect(ask, &QPushButton::clicked, [ask] {
        Alert{"Delete the marker?", "This cannot be undone.", {"Delete", "Cancel"}, 1, true}.runModal(ask);
    });
    page.addRow({ask});
}

// The constant is there for its initialiser, which calls addPage while the program's statics are
// set up.
const bool added =
    addPage({40, "popovers", "Popovers", "Balloons that point at their anchor and stay on the screen.", build});

} // namespace
