#pragma once

#include <VelmoraKit/Export.h>

#include <QStringList>

class QWidget;

namespace vmk {

struct AlertResponse {
    /// The index of the chosen button; -1 when the alert ended without an answer.
    int button = -1;
    /// Whether the suppression box was ticked.
    bool suppressed = false;
};

/// A modal message. All its texts are shown as they stand, never as markup.
///
///     Alert{.messageText = "Reset?", .buttons = {"Reset", "Cancel"}, .cancelButton = 1}.runModal().button == 0
struct VMK_EXPORT Alert {
    QString messageText;
    QString informativeText;
    /// The first is the default. None gives a single "OK".
    QStringList buttons;
    /// The button that Escape and closing the window stand for. A single button always does.
    int cancelButton = -1;
    bool showsSuppressionButton = false;

    /// Runs an event loop until the user answers: anything may have been destroyed when it returns.
    AlertResponse runModal(QWidget* parent = nullptr) const;
};

/// Puts alerts before the user. A ServiceReplacement can answer them without a window.
class VMK_EXPORT AlertPresenter {
public:
    virtual ~AlertPresenter() = default;

    static AlertPresenter& shared();

    virtual AlertResponse present(const Alert& alert, QWidget* parent) = 0;
};

} // namespace vmk
