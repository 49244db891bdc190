#include <VelmoraKit/components/TextLink_p.h>

#include <VelmoraKit/platform/core/Defer.h>

namespace vmk {

TextLink::TextLink(Binding<QString> text, std::function<QString()> read, std::function<void(const QString&)> write,
                   QObject* editor)
    : QObject(editor)
    , m_text(std::move(text))
    , m_read(std::move(read))
    , m_write(std::move(write))
{
    m_text.subscribe(this, [this](const QString&) { showBoundText(); });
    showBoundText();
}

void TextLink::noteEdit()
{
    if (!std::exchange(m_isEdited, true))
        defer(this, [this] { commit(); });
}

void TextLink::commit()
{
    if (!std::exchange(m_isEdited, false) || m_read() == m_text.get())
        return;
    const QPointer alive(this);
    m_text.set(m_read());
    // The host may have refused or altered the text without a word.
    if (alive)
        showBoundText();
}

void TextLink::showBoundText()
{
    // Writing the text already shown would cost the selection and the undo history.
    if (const QString text = m_text.get(); text != m_read())
        m_write(text);
    m_isEdited = false;
}

} // namespace vmk
