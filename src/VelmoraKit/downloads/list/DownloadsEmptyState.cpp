/*
 * Stacks a picture, a text and a button in the middle of the view. The picture is no widget of its
 * own: the layout places an empty widget of its size, and paintEvent() draws the tinted image
 * there. The image is made in setColors(), so that has to be called before a picture can appear.
 */
#include <VelmoraKit/downloads/list/DownloadsEmptyState_p.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <QBoxLayout>
#include <QLabel>

namespace vmk {

namespace {

constexpr int margin = 28;
constexpr int spacing = 16;
constexpr double buttonCornerRadius = 3;

Image picture()
{
    return bundleImage("NoDownloads");
}

} // namespace

DownloadsEmptyState::DownloadsEmptyState(QWidget* parent)
    : ColoredBackgroundView(parent)
    , m_pictureArea(new QWidget)
    , m_text(new QLabel)
    , m_button(new VMKButton)
{
    m_pictureArea->setFixedSize(picture().size().toSize());
    // A host can supply this text, and plain format shows any markup in it literally.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(systemFont());
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_button->setButtonType(VMKButton::ButtonType::MomentaryPushIn);
    m_button->setTextColor(Color::white());
    m_button->setTextAlternateColor(Color::white());
    m_button->setCornerRadius(buttonCornerRadius);
    // Puts in the standard text and title, which stay until the host's are set.
    setTexts({}, {});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    // This stretch and the one at the end share the spare height equally, which centres the
    // content vertically.
    layout->addStretch();
    layout->addWidget(m_pictureArea, 0, Qt::AlignHCenter);
    layout->addWidget(m_text);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void DownloadsEmptyState::setTexts(const std::optional<QString>& text, const std::optional<QString>& buttonTitle)
{
    //: Text of the empty downloads list
    m_text->setText(text.value_or(VMKit::tr("What you download will appear here.")));
    //: Button of the empty downloads list that opens the asset store
    m_button->setTitle(buttonTitle.value_or(VMKit::tr("Browse Assets")));
}

void DownloadsEmptyState::setColors(const DownloadListColors& colors)
{
    // Tinted from the bundled image each time, not from the last result, so that colours do not
    // build up over theme changes.
    m_picture = imageTinted(picture(), colors.text);
    QPalette textColors = m_text->palette();
    textColors.setColor(QPalette::WindowText, colors.text.toQColor(this));
    m_text->setPalette(textColors);
    m_button->setBackgroundColor(colors.accent);
    setBackgroundColor(colors.background);
}

void DownloadsEmptyState::paintEvent(QPaintEvent* event)
{
    ColoredBackgroundView::paintEvent(event);
    QPainter painter(this);
    m_picture.draw(painter, m_pictureArea->geometry());
}

} // namespace vmk
