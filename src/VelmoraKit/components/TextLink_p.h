#pragma once

#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

/// Keeps a text editor and a binding in step, both ways and without echo.
///
/// The binding is never written from inside the editor's own editing code, which would not survive a host
/// that destroys the editor in answer. The editor calls commit() when a key has been handled; any other
/// edit is committed in the next turn of the event loop.
class TextLink : public QObject {
public:
    TextLink(Binding<QString> text, std::function<QString()> read, std::function<void(const QString&)> write,
             QObject* editor);

    void noteEdit();
    /// May destroy the editor.
    void commit();

private:
    void showBoundText();

    const Binding<QString> m_text;
    const std::function<QString()> m_read;
    const std::function<void(const QString&)> m_write;
    bool m_isEdited = false;
};

} // namespace vmk
