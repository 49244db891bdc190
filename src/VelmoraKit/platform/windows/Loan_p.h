#pragma once

#include <QPointer>
#include <QWidget>

namespace vmk {

/// Keeps a host's widget inside one of ours without taking it over. When the loan ends the widget goes back,
/// hidden, to the parent it had; if that parent is destroyed first it takes the widget along, as it would have.
/// A loan must end before its holder deletes its children.
class Loan : public QObject {
public:
    Loan(QWidget* widget, QWidget* holder);
    ~Loan() override;

    /// Null once the widget is destroyed or has moved elsewhere.
    QWidget* widget() const;

private:
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_owner;
    const QWidget* m_holder;
};

} // namespace vmk
