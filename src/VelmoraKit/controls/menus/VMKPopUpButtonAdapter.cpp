#include <VelmoraKit/controls/menus/VMKPopUpButtonAdapter.h>

namespace vmk {

VMKPopUpButtonAdapter::VMKPopUpButtonAdapter(const Binding<int>& selectedIndex, const QStringList& titles,
                                             QWidget* parent)
    : VMKPopUpButton(parent)
{
    addItems(titles);
    setCurrentIndex(selectedIndex.get());
    selectedIndex.subscribe(this, [this](int index) { setCurrentIndex(index); });

    // Queued: QComboBox goes on using itself after its signal, and the host may destroy it in answer.
    connect(
        this, &QComboBox::activated, this, [selectedIndex](int index) { selectedIndex.set(index); },
        Qt::QueuedConnection);
}

} // namespace vmk
