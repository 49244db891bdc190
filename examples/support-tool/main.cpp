// A support tool for the gallery, or for any other application:
//     support-tool [--app-name NAME] [--id BUNDLE-ID]...
// Qt itself takes --name under X11, with the name after it.

#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/support/SharedSupportHelpers.h>
#include <VelmoraKit/support/SupportButton.h>

#include <QApplication>
#include <QBoxLayout>
#include <QCommandLineParser>
#include <QLabel>
#include <QLocale>

using namespace vmk;

namespace {

// Answers the base class's questions about the application from the command line. Both values are
// fixed at construction, so every tile works with the same name and identifiers.
class Helpers : public SharedSupportHelpers {
public:
    Helpers(QString name, QStringList identifiers)
        : m_name(std::move(name))
        , m_identifiers(std::move(identifiers))
    {
    }

    QString appName() const override { return m_name; }
    // The interface allows for a slow lookup; here the list is known, so the future is finished
    // from the start.
    QFuture<QStringList> bundleIDs() const override { return finishedFuture(m_identifiers); }

private:
    const QString m_name;
    const QStringList m_identifiers;
};

// Extends the standard report rather than replacing it: the inherited lines come first, then two
// about the Qt session.
class Collector : public SharedDiagnosticCollector {
public:
    QStringList collectDiagnostics() const override
    {
        // The + binds tighter than <<, so each label is joined to its value and the pair becomes
        // one line of the list.
        return SharedDiagnosticCollector::collectDiagnostics()
               << "Window system: " + QGuiApplication::platformName() << "Locale: " + QLocale().name();
    }
};

QLabel* centredLabel(const QString& text, double fontSize)
{
    auto* label = new QLabel(text);
    // The title contains a name from the command line, which should appear as typed even if it
    // looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(fontSize));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The actions hold the helpers by reference, so these must live longer than the buttons.
QLayout* tiles(Helpers& helpers)
{
    auto* row = new QHBoxLayout;
    // There is no future to hand on from this call, so the button gets an empty one. The process
    // sample and the reset return their own.
    row->addWidget(new SupportButton("Crash Logs", "dialog-warning", [&helpers] {
        helpers.gatherCrashLogs();
        return QFuture<void>();
    }));
    row->addWidget(new SupportButton("Process Sample", "utilities-system-monitor",
                                     [&helpers] { return helpers.createProcessSample(); }));
    row->addWidget(new SupportButton("Diagnostic Report", "text-x-generic", [&helpers] {
        helpers.createDiagnosticReport(Collector());
        return QFuture<void>();
    }));
    row->addWidget(new SupportButton("Reset Permissions", "security-medium",
                                     [&helpers] { return helpers.resetSystemPermissions(); }));
    return row;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the parser, because Qt takes its own options out of the arguments first.
    QApplication app(argc, argv);
    const QCommandLineOption name("app-name", "The application's name.", "name", "Gallery");
    // May be given several times: --id a --id b yields both, and the default applies only when
    // there is none.
    const QCommandLineOption identifier("id", "One of its bundle identifiers.", "id", "gallery");
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({name, identifier});
    // Ends the program itself after --help or an unknown option, so what follows can rely on a
    // valid command line.
    parser.process(app);

    // Declared before the window, and so destroyed after it and after the buttons that refer to
    // it.
    Helpers helpers(parser.value(name), parser.values(identifier));

    QWidget window;
    window.setWindowTitle(helpers.appName() + " Support");
    auto* column = new QVBoxLayout(&window);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(18);
    column->addWidget(centredLabel(window.windowTitle(), 20));
    column->addLayout(tiles(helpers));
    column->addWidget(centredLabel(SharedSupportHelpers::disclaimer, smallSystemFontSize));
    column->addWidget(centredLabel(SharedSupportHelpers::copyright(), labelFontSize));
    window.show();
    return app.exec();
}
