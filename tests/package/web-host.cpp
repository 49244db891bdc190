/*
 * Loads a page whose body is 321 pixels high and exits with 0 if the web view measures that
 * height, else with 1.
 */
#include <VelmoraKit/web/VMKWebContentViewController.h>

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    vmk::VMKWebContentViewController view;
    view.setUrl(QUrl("data:text/html,<!doctype html><body style='height: 321px'>"));
    QObject::connect(&view, &vmk::VMKWebContentViewController::pageMeasured,
                     [](double height) { QApplication::exit(height == 321 ? 0 : 1); });
    view.show();
    return QApplication::exec();
}
