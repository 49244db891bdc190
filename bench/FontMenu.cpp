#include "Bench.h"

#include <VelmoraKit/controls/menus/VMKFontMenuController.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QFontComboBox>

using namespace vmk;

namespace {

struct Text : VMKFontPropertiesDelegate {
    QString font = systemFontFace().fontName();

    QVariant getFontName() const override { return font; }
    void setFontName(const QString& name) override { font = name; }
    double getFontSize() const override { return systemFontSize; }
};

// With both pop-ups, and showing the text's font at once. What the main thread does until the families are in
// the menu counts too; only its waits for the reader do not.
double makeController()
{
    using Clock = std::chrono::steady_clock;
    QComboBox families;
    QComboBox faces;
    Text text;
    std::optional<VMKFontMenuController> controller;
    double time = bench::milliseconds([&] { controller.emplace(&families, &faces, &text); });

    // The reader must not run on into the peer's turn.
    QEventLoop loop;
    QObject context;
    Clock::time_point awoke = Clock::now();
    const auto addBusyTime = [&] { time += std::chrono::duration<double, std::milli>(Clock::now() - awoke).count(); };
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &context, [&] { awoke = Clock::now(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context, addBusyTime);
    QObject::connect(&*controller, &VMKFontMenuController::familiesLoaded, &loop, [&] {
        addBusyTime();
        QObject::disconnect(dispatcher, nullptr, &context, nullptr);
        loop.quit();
    });
    loop.exec();
    return time;
}

double makeFontComboBox()
{
    std::optional<QFontComboBox> box;
    return bench::milliseconds([&] { box.emplace(); });
}

const bool added = bench::add({"font-menu", 1.0, [] { return bench::Sides{makeController, makeFontComboBox}; }, 101});

} // namespace
