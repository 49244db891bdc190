#pragma once

#include <VelmoraKit/platform/core/Binding.h>

#include <QLineEdit>

#include <optional>

namespace vmk {

class TextLink;

/// A rounded search field with a magnifying glass and, while there is text, a clear button.
/// The text belongs to the binding: read it and change it there.
class VMK_EXPORT SearchBar : public QLineEdit {
    Q_OBJECT

public:
    /// Without a placeholder it shows "Search..."; an empty one shows nothing.
    SearchBar(const std::optional<QString>& placeholderText, Binding<QString> text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void initStyleOption(QStyleOptionFrame* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextLink* m_link;
};

/// Makes search bars that keep their own text, and speaks for the one that it made last.
class VMK_EXPORT SearchBarWrapper {
public:
    /// The caller owns the bar, which starts empty.
    QWidget* createSearchBar();

    /// To read, set or subscribe to the text of that bar. It outlasts the bar.
    Binding<QString> text() const { return m_text; }

private:
    Binding<QString> m_text;
};

} // namespace vmk
