/*
 * Checks that the store of saved colours and gradients reads what it can from the user defaults
 * and leaves the rest alone. The tests place raw values under the picker's preferences key, work
 * through ColorPickerStore and then look at the raw values again. That way, entries skipped on
 * reading are seen to survive a later write.
 */
#include "PickerTesting.h"

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/picker/ColorPickerStore.h>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;

namespace {

TEST(ColorPickerStore, KeepsWhatItCannotReadAndWhatIsNotItsOwn)
{
    const QByteArray grey = *archivedDataWithObject(Color::gray(0.25, 1, ColorSpace::GenericGray));
    const QByteArray red = *archivedDataWithObject(Color(Qt::red));
    // An object that refers back to itself through eight fields, read at once.
    const QString hostile = temporaryFolder();
    run("python3", {VMK_SOURCE_DIR "/tests/appearance/archives.py", "write", hostile});
    QFile file(hostile + "/bad-self-8");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray cyclic = file.readAll();
    UserDefaults defaults(temporaryFolder() + "/a.ini");
    // Of the five entries only red and grey can be read as colours, which gives the size of 2
    // below.
    defaults.setValue(
        VMC_COLOR_PICKER_PREFERENCES_DICT,
        QVariantMap{{"other", 7},
                    {CP_KEY_SWATCH_SAVED_COLORS, QVariantList{red, QByteArray("junk"), cyclic, grey, 42}}});

    ColorPickerStore store(&defaults);
    const QList<Color> colors = store.savedColors();
    ASSERT_EQ(colors.size(), 2);
    // Red is left out and so removed. Grey comes back converted to sRGB but still counts as the
    // same colour, so its first archive is kept byte for byte.
    store.setSavedColors({convertToSRGBColorSpace(colors[1]), Qt::blue});
    store.setSavedGradients({{{Qt::red, Qt::blue}, VMKGradientStyle::radial}});

    const QVariantMap stored = defaults.value(VMC_COLOR_PICKER_PREFERENCES_DICT).toMap();
    EXPECT_THAT(stored.value(CP_KEY_SWATCH_SAVED_COLORS).toList(),
                ElementsAre(QByteArray("junk"), cyclic, grey, 42, *archivedDataWithObject(Color(Qt::blue))));
    EXPECT_EQ(stored.value("other"), 7);
    EXPECT_EQ(store.savedGradients().size(), 1);
}

TEST(ColorPickerStore, ValuesOfTheWrongTypeReadAsEmptyAndSurviveAnOpening)
{
    UserDefaults defaults(temporaryFolder() + "/a.ini");
    ColorPickerStore store(&defaults);
    const QVariantMap wrongLists{{CP_KEY_SWATCH_SAVED_COLORS, "text"}, {CP_KEY_SWATCH_SAVED_GRADIENTS, 3}};
    // Once the whole dictionary is of the wrong type, once only the lists in it. Neither counts as
    // missing, so createMissingLists() must not replace them.
    for (const QVariant& wrong : {QVariant("text"), QVariant(wrongLists)}) {
        defaults.setValue(VMC_COLOR_PICKER_PREFERENCES_DICT, wrong);
        store.createMissingLists();
        EXPECT_TRUE(store.savedColors().isEmpty());
        EXPECT_EQ(defaults.value(VMC_COLOR_PICKER_PREFERENCES_DICT), wrong);
    }

    defaults.remove(VMC_COLOR_PICKER_PREFERENCES_DICT);
    store.createMissingLists();
    EXPECT_EQ(store.archives(CP_KEY_SWATCH_SAVED_GRADIENTS), QList<QByteArray>());

    // A store without defaults drops what it is given and reads as empty.
    ColorPickerStore none;
    none.setSavedColors({Qt::red});
    EXPECT_TRUE(none.savedColors().isEmpty());
}

} // namespace
