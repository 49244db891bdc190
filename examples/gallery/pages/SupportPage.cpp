/*
 * Shows support tiles whose actions do nothing but wait, in their normal, busy and disabled
 * states. Below them stand the lines that the library's own collector gathers at the moment the
 * page is built.
 */
#include "Page.h"

#include <VelmoraKit/components/Sleep.h>
#include <VelmoraKit/support/SharedSupportHelpers.h>
#include <VelmoraKit/support/SupportButton.h>

#include <QLabel>

using namespace vmk;
using namespace gallery;

namespace {

void build(Page& page)
{
    // The future of the sleep goes back to the button as the action's progress. The page is held
    // by reference, so it has to outlive the tiles.
    const auto tile = [&page](const QString& title, const QString& icon, double seconds = 2) {
        return new SupportButton(title, icon, [&page, seconds] { return sleepSeconds(seconds, &page); });
    };
    page.addSection("Tiles, which only pretend here; examples/support-tool has the real actions");
    page.addRow({tile("Crash Logs", "dialog-warning"), tile("Process Sample", "utilities-system-monitor"),
                 tile("Diagnostic Report", "text-x-generic"), tile("Reset Permissions", "security-medium")});

    // The click from code starts a sleep without end, so the tile shows its working state without
    // anyone touching it.
    SupportButton* busy = tile("Process Sample", "utilities-system-monitor", qInf());
    busy->click();
    SupportButton* disabled = tile("Crash Logs", "dialog-warning");
    disabled->setEnabled(false);
    page.addSection("States");
    page.addRow({captioned("At work", busy), captioned("Disabled", disabled),
                 captioned("A long title", tile("Gather everything that the support desk asks for", "edit-find"))});

    auto* report = new QLabel;
    // Left to itself, a label guesses whether its text is markup. Plain text shows the collected
    // lines literally and keeps their line breaks.
    report->setTextFormat(Qt::PlainText);
    report->setText(SharedDiagnosticCollector().collectDiagnostics().join('\n'));
    page.addSection("What the diagnostic collector says of this machine");
    page.addWide(report);
}

const bool added = addPage({120, "support", "Support tool", "The tiles and the report of a support tool.", build});

} // namespace
