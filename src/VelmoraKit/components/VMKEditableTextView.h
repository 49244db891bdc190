#pragma once

#include <VelmoraKit/platform/core/Binding.h>

#include <QTextEdit>

namespace vmk {

class TextLink;

/// An editor of several lines of plain text, with a placeholder while it is empty.
/// The text belongs to the binding: read it and change it there.
class VMK_EXPORT VMKEditableTextView : public QTextEdit {
    Q_OBJECT

public:
    VMKEditableTextView(bool hasVerticalScroller, const QString& placeholder, Binding<QString> text,
                        QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextLink* m_link;
};

} // namespace vmk
