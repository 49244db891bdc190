#include "Bench.h"

#include <VelmoraKit/controls/menus/VMKFontMenuController.h>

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

// With both pop-ups, and showing the text's font at once.
double makeController()
{
    QComboBox families;
    QComboBox faces;
    Text text;
    std::optional<VMKFontMenuController> controller;
    const double time = bench::milliseconds([&] { controller.emplace(&families, &faces, &text); });

    // The reader must not run on into the peer's turn.
    QEventLoop loop;
    QObject::connect(&*controller, &VMKFontMenuController::familiesLoaded, &loop, &QEventLoop::quit);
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
