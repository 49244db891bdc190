/*
 * Checks that colours and gradients survive the way into a keyed archive and back, against a
 * Python script as the second reader and writer. The script's archives land in a temporary folder,
 * contents() loads them, and unarchivedColor() or unarchivedGradient() turns the bytes into
 * values; the other way round, archivedDataWithObject() makes bytes that the script describes or
 * counts. Later tests go one layer down and call KeyedArchive::encode() and decode() on plain
 * variants, with isSame() as the strict comparison. Tests that make the reader or writer complain
 * declare an ExpectedLog before the calls that log.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <QColorSpace>
#include <QColorTransform>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <bit>
#include <clocale>
#include <csignal>
#include <sys/resource.h>

using namespace vmk;
using namespace vmk::test;
using testing::Not;
using testing::Optional;

namespace {

// Run with "write" and a folder, it fills the folder with archives named good-*, empty-*, bad-*
// and big-*. With "describe" or "count", it is given an archive and answers in JSON.
const QString script = VMK_SOURCE_DIR "/tests/appearance/archives.py";

// Three colours with three stored forms: a translucent one with a custom colour space, an opaque
// device colour and a translucent grey. The JSON in PythonReadsWhatWeWrite spells out these very
// values, so the two must change together.
const VMKGradient sample{{Color::rgb(1, 1, 1, 0.25), Color::rgb(0.5, 0, 1, 1, ColorSpace::DeviceRGB),
                          Color::gray(0.125, 0.5, ColorSpace::GenericGray)},
                         VMKGradientStyle::linear,
                         45};

// An ASSERT cannot be used in a function that returns a value, so a file that does not open marks
// the test as failed and the caller goes on with empty bytes.
QByteArray contents(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Runs the script anew at every call, so a test that needs several archives keeps the folder it
// gets.
QDir archivesFromPython()
{
    const QString folder = temporaryFolder();
    run("python3", {script, "write", folder});
    return folder;
}

TEST(Archiving, PythonReadsWhatWeWrite)
{
    // Alpha is written where the colour is not opaque: the first colour's NSRGB has four numbers,
    // ending in 0.25, while the device colour, whose alpha is 1, has three. Linear is stored as
    // style 1.
    const QByteArray expected = R"({
        "$class": "VMKGradient", "gradientStyle": 1, "gradientAngle": 45,
        "gradientColors": {"$class": "NSArray", "NS.objects": [
            {"$class": "NSColor", "NSColorSpace": 1, "NSComponents": "1 1 1 0.25", "NSRGB": "1 1 1 0.25$",
             "NSCustomColorSpace": {"$class": "NSColorSpace", "NSID": 7,
                                    "NSICC": {"$class": "NSMutableData", "NS.data": "ICC"}}},
            {"$class": "NSColor", "NSColorSpace": 2, "NSRGB": "0.5 0 1$"},
            {"$class": "NSColor", "NSColorSpace": 3, "NSWhite": "0.125 0.5$"}]}})";
    const QByteArray described = run("python3", {script, "describe"}, *archivedDataWithObject(sample));
    // Both texts go through the JSON parser and back, which evens out white space and the order of
    // keys. A description that is no JSON becomes an empty document and so differs from the
    // expected one.
    EXPECT_EQ(QJsonDocument::fromJson(described).toJson(), QJsonDocument::fromJson(expected).toJson());
}

TEST(Archiving, WeReadWhatPythonWrites)
{
    const QDir folder = archivesFromPython();
    const ExpectedLog unreadableProfile("fromIccProfile");
    const std::pair<QString, Color> colors[] = {
        {"good-device", Color::rgb(0.2, 0.4, 0.6, 0.8)},
        {"good-generic", Color::rgb(0.1973, 0.5130, 1)},
        {"good-grey", Color::gray(0.25, 0.5)},
        {"good-srgb", Color::rgb(0.1, 0.2, 0.3)},
        {"good-other-space", Color::white()},
        {"good-catalogue", Color::rgb(0.2, 0.4, 0.6)},
        {"good-underflow", Color::rgb(0, 0.5, 0)},
    };
    // Optional() also fails where nothing was decoded. The colours are compared by look within a
    // tolerance, because some have been converted from another colour space and need not match to
    // the last digit.
    for (const auto& [name, expected] : colors)
        EXPECT_THAT(unarchivedColor(contents(folder.filePath(name))), Optional(looksLike(expected, 0.5)))
            << qPrintable(name);

    // Numbers of any kind, and keys that nobody asks for whatever they hold, are read as the platform reads them.
    const std::pair<QString, VMKGradient> gradients[] = {
        {"good-gradient", {{Qt::red, Qt::blue, Qt::red}, VMKGradientStyle::radial, 45}},
        {"good-catalogue-gradient", {{Qt::red, Qt::blue}, VMKGradientStyle::radial, 45}},
        {"good-real-style", {{Qt::red}, VMKGradientStyle::radial, 90}},
        {"good-true-style", {{Qt::red}, VMKGradientStyle::linear, 45}},
        {"good-unasked-keys", {{Qt::red}, VMKGradientStyle::radial, 45}},
    };
    for (const auto& [name, expected] : gradients)
        EXPECT_EQ(unarchivedGradient(contents(folder.filePath(name))), expected) << qPrintable(name);
    // Colours that are missing, or not all readable, leave none, and the style and angle stay.
    const std::pair<QString, VMKGradient> withoutColours[] = {
        {"empty-missing", {}},
        {"empty-strings", {}},
        {"empty-damaged", {{}, VMKGradientStyle::linear, 90}},
        {"empty-catalogue", {{}, VMKGradientStyle::radial, 45}},
        {"empty-unknown-space", {{}, VMKGradientStyle::radial, 45}},
    };
    // An archive that gives nothing at all would fail here: an empty optional does not equal an
    // empty gradient. That is what sets these archives apart from the bad ones, which must give no
    // value.
    for (const auto& [name, expected] : withoutColours)
        EXPECT_EQ(unarchivedGradient(contents(folder.filePath(name))), expected) << qPrintable(name);
    // The class of the outermost object decides. A gradient's archive contains colours but does
    // not read as one, and a colour does not read as a gradient of one colour.
    EXPECT_FALSE(unarchivedColor(contents(folder.filePath("good-gradient"))));
    EXPECT_FALSE(unarchivedGradient(contents(folder.filePath("good-device"))));
}

// As in the platform's own archives, an object that is there again is referenced again.
TEST(Archiving, StoresEqualObjectsOnceAndOneColourSpaceForAllColours)
{
    // Four colours, one of them there twice, so the count below expects three NSColor objects.
    const Color first = Color::rgb(0.1, 0.2, 0.3), second = Color::rgb(0.4, 0.5, 0.6);
    const VMKGradient gradient{{first, second, first, Color::gray(0.5)}, VMKGradientStyle::linear, 0};
    const QByteArray counted = run("python3", {script, "count"}, *archivedDataWithObject(gradient));
    EXPECT_EQ(QJsonDocument::fromJson(counted).toJson(QJsonDocument::Compact),
              R"({"NSArray":1,"NSColor":3,"NSColorSpace":1,"NSMutableData":1,"VMKGradient":1})");

    // A colour referenced 20,000 times takes about a byte for each reference when the gradient is stored again.
    const auto repeated = unarchivedGradient(contents(archivesFromPython().filePath("big-repeated")));
    ASSERT_TRUE(repeated);
    ASSERT_EQ(repeated->colors.size(), 20000);
    const auto stored = archivedDataWithObject(*repeated);
    ASSERT_TRUE(stored);
    // At one byte for each reference, the 20,000 references leave 5,000 bytes for everything else.
    // References two bytes wide would already take 40,000 and break the limit.
    EXPECT_LT(stored->size(), 25000);
    EXPECT_EQ(unarchivedGradient(*stored), repeated);
}

// Cycles, objects that refer back to themselves through several fields, and chains past the depth limit are each
// read once, however many ways lead into them.
// References one, two and four bytes wide, which the writer narrows in place once it knows how many objects there are.
TEST(Archiving, EachReaderReadsLargeArchivesThatWeWrite)
{
    // One byte can number 256 objects and two bytes 65,536. Since each colour is an object of its
    // own, 1,000 colours need more than one byte and 70,000 more than two.
    for (const int count : {10, 1'000, 70'000}) {
        QList<Color> colors;
        // Writes the index in base 256, so that no two colours are equal and none can be stored as
        // a reference to another. Colour 69,999 becomes (111, 17, 1), as 69,999 = 1 * 65,536 + 17
        // * 256 + 111.
        for (int i = 0; i < count; ++i)
            colors.append(Color::rgb8(i % 256, i / 256 % 256, i / 65536));
        const VMKGradient gradient{colors, VMKGradientStyle::linear, 90};
        const auto data = archivedDataWithObject(gradient);
        ASSERT_TRUE(data);
        EXPECT_EQ(unarchivedGradient(*data), gradient) << count;

        // Our own reader could share a mistake with our writer, so the script has to find every
        // colour too.
        const QJsonObject counted = QJsonDocument::fromJson(run("python3", {script, "count"}, *data)).object();
        EXPECT_EQ(counted.value("NSColor").toInt(), count);
        const QString path = temporaryFolder() + "/archive";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*data) == data->size());
        // Until it is closed, the file may keep part of the data in its buffer, and plistutil
        // would read a truncated archive.
        file.close();
        // A third reader, which knows binary property lists but no colours. Finding the archiver's
        // name in its XML shows that it got through the file.
        EXPECT_TRUE(run("plistutil", {"-i", path, "-f", "xml"}).contains("<string>NSKeyedArchiver</string>")) << count;
    }
}

TEST(Archiving, DamagedAndHostileArchivesDoNotDecode)
{
    const QDir folder = archivesFromPython();
    const QFileInfoList files = folder.entryInfoList({"bad-*"});
    // Without this, a script that wrote no such files would let the loops below pass with nothing
    // checked.
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files) {
        // Both readers are tried on every file, as each of them turns down the other's class
        // whatever the state of the archive.
        EXPECT_FALSE(unarchivedColor(contents(file.filePath()))) << qPrintable(file.fileName());
        EXPECT_FALSE(unarchivedGradient(contents(file.filePath()))) << qPrintable(file.fileName());
    }

    // A cycle spoils the whole archive, as the header says.
    for (const QFileInfo& file :
         folder.entryInfoList({"bad-self-?", "bad-self-plain", "bad-mutual", "bad-cycle", "bad-inline-back"}))
        EXPECT_FALSE(KeyedArchive::decode(contents(file.filePath()))) << qPrintable(file.fileName());

    // Every shorter beginning of a good archive, from no bytes to all but the last. A binary
    // property list ends in a trailer that says where its objects are, so none of these beginnings
    // may be taken for a whole.
    const QByteArray whole = *archivedDataWithObject(sample);
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(unarchivedGradient(whole.first(length))) << length;
}

// What any change of a byte of a sample reads as, if anything, is stored again and reads back the same.
TEST(Archiving, ChangedBytesReadAsSomethingThatIsStoredAgain)
{
    const QDir folder = archivesFromPython();
    // One archive of ours and four of the script's. The last, bad-self-2, does not decode as it
    // stands, which starts the changes from an archive that is already damaged.
    QList<QByteArray> samples{*archivedDataWithObject(sample)};
    for (const char* name : {"good-gradient", "good-catalogue-gradient", "good-other-space", "bad-self-2"})
        samples.append(contents(folder.filePath(name)));
    const ExpectedLog unreadableProfiles("fromIccProfile");
    qsizetype read = 0;
    for (const QByteArray& whole : samples) {
        for (qsizetype position = 0; position < whole.size(); ++position) {
            // Flips the lowest bit, the lowest bit of the upper half, the highest bit, or all
            // eight. The upper half of a marker byte in a binary property list is the type of the
            // object, so 0x10 can turn one type into its neighbour: the marker 0x5F of a long
            // ASCII string becomes 0x4F, that of long data.
            for (const char change : {'\x01', '\x10', '\x80', '\xFF'}) {
                QByteArray changed = whole;
                changed[position] = char(changed[position] ^ change);
                const auto value = KeyedArchive::decode(changed);
                // Both steps may refuse: decode() because the change broke the archive, encode()
                // because the value that was read has no stored form. Neither is a failure here.
                const auto stored = value ? KeyedArchive::encode(*value) : std::nullopt;
                if (stored) {
                    ++read;
                    const auto again = KeyedArchive::decode(*stored);
                    ASSERT_TRUE(again) << position;
                    // The second writing has to match the first byte for byte, which spares a
                    // comparison of the decoded values.
                    EXPECT_EQ(KeyedArchive::encode(*again), stored) << position;
                }
                // The results do not matter here. The two calls run so that a crash on damaged
                // input fails the test.
                unarchivedColor(changed);
                unarchivedGradient(changed);
            }
        }
    }
    // If nearly every change were refused, the checks inside the loop would hardly run and the
    // test would say little.
    EXPECT_GT(read, 1000);
}

QByteArray numbers(std::initializer_list<double> components)
{
    QByteArrayList texts;
    for (const double component : components)
        texts << QByteArray::number(component, 'g', 10);
    return texts.join(' ');
}

// A colour of a wide-gamut space as macOS stores it: its components in Display P3, whose profile goes along, and
// NSRGB in generic RGB, clipped to that space's gamut.
QByteArray displayP3Archive(const Color& srgb, const QVariant& profile)
{
    // sRGB's gamut lies inside that of Display P3, so the converted components stay between 0 and
    // 1 and nothing is lost on this side.
    const QColor p3 = QColorSpace(QColorSpace::SRgb)
                          .transformationToColorSpace(QColorSpace::DisplayP3)
                          .map(srgb.toQColor(Appearance::Light));
    const Color generic = *srgb.usingColorSpace(ColorSpace::GenericRGB);
    // The space has no NSID, so the profile is all that tells which space it is. It comes either
    // as bare bytes or as an archived data object; the test tries both.
    const ArchivedObject space{{"NSColorSpace", "NSObject"}, {{"NSICC", profile}}};
    // NSComponents ends with the alpha of 1, while NSRGB leaves it out and ends in a zero byte.
    const ArchivedObject color{{"NSColor", "NSObject"},
                               {{"NSColorSpace", 1},
                                {"NSComponents", numbers({p3.redF(), p3.greenF(), p3.blueF(), 1})},
                                {"NSRGB", numbers({generic.red(), generic.green(), generic.blue()}) + '\0'},
                                {"NSCustomColorSpace", QVariant::fromValue(space)}}};
    return *KeyedArchive::encode(QVariant::fromValue(color));
}

TEST(Archiving, ReadsAWideGamutColourThroughItsProfile)
{
    // Taken from Qt itself, so that Qt can surely read it back, unlike the made-up bytes further
    // down.
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QVariant profileObject =
        QVariant::fromValue(ArchivedObject{{"NSMutableData", "NSData", "NSObject"}, {{"NS.data", profile}}});
    // Inside sRGB's gamut, outside generic RGB's.
    for (const Color& srgb : {Color::rgb(0.8731, 0.0772, 0.1490), Color::rgb(0.85, 0.1, 0.75)}) {
        // A result within 0.1 must come from NSComponents and the profile: the clipped NSRGB in
        // the same archive is off by more than 4, as the checks below show.
        EXPECT_THAT(unarchivedColor(displayP3Archive(srgb, profile)), Optional(looksLike(srgb, 0.1)));
        EXPECT_THAT(unarchivedColor(displayP3Archive(srgb, profileObject)), Optional(looksLike(srgb, 0.1)));

        // A profile that Qt cannot read leaves the clipped NSRGB, which is visibly off.
        const ExpectedLog unreadableProfile("fromIccProfile");
        // The archive is the same except for its profile. It still has to give a colour, and the
        // last two checks tell where that came from: not close to the original, but close to its
        // generic RGB form.
        const auto clipped = unarchivedColor(displayP3Archive(srgb, QByteArray("no profile")));
        ASSERT_TRUE(clipped);
        EXPECT_THAT(*clipped, Not(looksLike(srgb, 4)));
        EXPECT_THAT(*clipped, looksLike(*srgb.usingColorSpace(ColorSpace::GenericRGB), 0.5));
    }
}

TEST(Archiving, ReadsAnSrgbColourWithoutComponentsFromItsGenericRGB)
{
    // The colour space has the NSID that the first colour of the sample carries, but no profile,
    // and the colour has no NSComponents. NSRGB is then all there is to read.
    const ArchivedObject space{{"NSColorSpace", "NSObject"}, {{"NSID", 7}}};
    // The length of 29 ends the text right after its last digit, so this NSRGB has no zero byte at
    // its end and must be read all the same.
    const ArchivedObject color{{"NSColor", "NSObject"},
                               {{"NSColorSpace", 1},
                                {"NSRGB", QByteArray("0.1564897 0.4130738 0.9984152", 29)},
                                {"NSCustomColorSpace", QVariant::fromValue(space)}}};
    EXPECT_THAT(unarchivedColor(*KeyedArchive::encode(QVariant::fromValue(color))),
                Optional(looksLike(Color::rgb(0.1973, 0.5130, 1), 0.5)));
}

TEST(Archiving, KeepsColoursExactlyAndAnglesInSinglePrecision)
{
    // Bytes divided by 255, such as 1 / 255, have no short decimal form, so rounding on the way to
    // text and back would show. The gradient as a whole cannot be compared, since its angle
    // changes.
    VMKGradient gradient{QList<Color>(500, Color::rgb8(1, 2, 254, 0.29)), VMKGradientStyle::radial, 33.3};
    const auto read = unarchivedGradient(*archivedDataWithObject(gradient));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->colors, gradient.colors);
    // The angle is stored as a float: 33.3 comes back as about 33.2999992.
    EXPECT_EQ(read->angle, double(33.3f));
}

// Components are stored as text, and a formatter that followed the locale would write 0.25 as
// "0,25". The text must neither be written nor read that way.
TEST(Archiving, IsTheSameUnderADecimalComma)
{
    // Written before any locale changes, as the measure for what is written afterwards.
    const QByteArray plain = *archivedDataWithObject(sample);
    const QString locales = temporaryFolder();
    // Builds the locale in a temporary folder, so that the test does not depend on the languages
    // installed. LOCPATH tells the C library to look there and must be set before setlocale() is
    // called.
    run("localedef", {"-i", "de_DE", "-f", "ISO-8859-1", locales + "/de_DE"});
    qputenv("LOCPATH", locales.toLocal8Bit());
    // Qt keeps a default locale of its own, apart from the C library's, so both are switched.
    QLocale::setDefault(QLocale::German);
    // Made before the first ASSERT, which leaves the function when it fails. The settings belong
    // to the whole process, and later tests would otherwise run under the decimal comma.
    const auto restore = qScopeGuard([] {
        qunsetenv("LOCPATH");
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
    });
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE"));
    // Makes sure that the comma is in force; without it, the two comparisons below would hold
    // trivially.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(archivedDataWithObject(sample), plain);
    EXPECT_EQ(unarchivedGradient(plain), sample);
}

TEST(Archiving, LogsWhatHasNoStoredForm)
{
    // Nothing to archive gives no data. It stands before the log, so the two messages counted at
    // the end are those of the pattern and of the infinite angle.
    EXPECT_FALSE(archivedDataWithObject(std::nullopt));
    const ExpectedLog log("Archive failed. Error: ");
    EXPECT_FALSE(archivedDataWithObject(checkerboardPatternWithWidth(4)));
    EXPECT_FALSE(archivedDataWithObject(VMKGradient{{Qt::red}, VMKGradientStyle::linear, INFINITY}));
    EXPECT_EQ(log.lines.size(), 2);
}

TEST(Archiving, AFailedWriteLeavesTheOldFile)
{
    const QString path = temporaryFolder() + "/saved";
    // An empty URL names no file. The call has to return and leave the next one unaffected.
    archiveRootObject(Color::black(), QUrl());
    archiveRootObject(Color::black(), QUrl::fromLocalFile(path));

    // The disk is full after 300 bytes.
    const ExpectedLog log("Archive failed saving to " + path + ". Error: ");
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit alone. A process without privileges may raise that again up to the
    // hard limit, but could not undo a lower hard limit.
    const rlimit small{300, limit.rlim_max};
    // By default, this signal ends the process when a file grows past the limit. With the signal
    // ignored, the write fails with an error instead, which is the case to test.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // The sample's archive must be longer than 300 bytes for this to fail. The black colour was
    // saved before the limit applied.
    archiveRootObject(sample, QUrl::fromLocalFile(path));
    // Lifted before the checks, since the limit holds for every file that the process writes.
    setrlimit(RLIMIT_FSIZE, &limit);

    // The old content is still whole, so the failed write did not go into the file itself, and the
    // listing below shows that it left no partial file beside it.
    EXPECT_EQ(unarchivedColor(contents(path)), Color::black());
    EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::Files), QStringList{"saved"});
}

} // namespace

namespace {

// The classes run from the object's own to its base. isSame() finds objects by NSObject, so a list
// of classes without it would bypass the comparison field by field.
QVariant object(const QVariantMap& fields, const QStringList& classes = {"VMKThing", "NSObject"})
{
    return QVariant::fromValue(ArchivedObject{classes, fields});
}

// Counts the lists themselves: nested(1) is an empty list, and nested(3) is a list in a list in a
// list.
QVariant nested(int depth)
{
    QVariant value = QVariantList();
    for (int level = 1; level < depth; ++level)
        value = QVariantList{value};
    return value;
}

// Equal in every bit: reals by their bits, and each value of the same type.
bool isSame(const QVariant& a, const QVariant& b)
{
    // QVariant's own comparison converts between numeric types, so an int 7 would equal a qint64
    // 7. Here they differ, and a case whose type changes on the way has to name the value it
    // expects.
    if (a.metaType() != b.metaType())
        return false;
    // By ==, 0.0 equals -0.0, and a lost sign would go unnoticed.
    if (a.typeId() == QMetaType::Double)
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList first = a.toList(), second = b.toList();
        return std::ranges::equal(first, second, isSame);
    }
    if (const ArchivedObject* first = ArchivedObject::in(a, "NSObject")) {
        const ArchivedObject* second = ArchivedObject::in(b, "NSObject");
        // Going through a map yields its values alone, so the keys are compared first. Both maps
        // are sorted by key, which pairs up the values that belong together.
        return second && first->classes == second->classes && first->fields.keys() == second->fields.keys()
               && std::ranges::equal(first->fields, second->fields, isSame);
    }
    return a == b;
}

TEST(KeyedArchive, GivesBackWhatItStoresBitForBitAndRefusesWhatItCannotStore)
{
    const QString longKey(1000, u'k');
    // A thousand different objects whose fields all have the same key of 1,000 characters.
    QVariantList sharingAKey;
    for (int i = 0; i < 1000; ++i)
        sharingAKey.append(object({{longKey, qint64(i)}}));
    // U+FEFF at the start of a text may be taken for a byte-order mark and dropped by a decoder.
    // Here it is part of the text and must stay.
    const QString mark = QStringLiteral("\uFEFFmark");

    struct Case {
        const char* name;
        QVariant stored;
        // Nothing where it is refused; the stored value itself where invalid.
        std::optional<QVariant> read = QVariant();
    };
    // Literals with a zero inside are given with their length, as they would otherwise end at the
    // zero. A whole number is accepted as an object's field but refused as an element of a list,
    // where the last case puts it.
    const Case cases[] = {
        {"zeros of both signs", QVariantList{object({{"v", 0.0}}), object({{"v", -0.0}})}},
        {"numbers of each kind", object({{"integer", qint64(1)},
                                         {"real", 1.0},
                                         {"true", true},
                                         {"least", std::numeric_limits<qint64>::min()},
                                         {"most", std::numeric_limits<qint64>::max()},
                                         {"tiny", 5e-324},
                                         {"huge", 1.7e308}})},
        {"a float, as the double it is", object({{"v", 0.1f}}), object({{"v", double(0.1f)}})},
        {"an int, as a whole number", object({{"v", 7}}), object({{"v", qint64(7)}})},
        {"a leading byte-order mark", object({{mark, mark}}, {mark, "NSObject"})},
        {"a zero character", object({{QStringView(u"a\0b", 3).toString(), QString(QChar(0))}})},
        {"data with zeros, and empty values",
         object(
             {{"data", QByteArray("\0\xff\0", 3)}, {"empty", QByteArray()}, {"text", ""}, {"list", QVariantList()}})},
        {"a pair of surrogates", QStringView(u"\U0001F600").toString()},
        {"nil in a list", QVariantList{QVariant(), "x"}},
        {"a long key that a thousand objects share", sharingAKey},
        {"lists as deep as they may be", nested(KeyedArchive::maximumDepth)},
        {"lists one deeper", nested(KeyedArchive::maximumDepth + 1), std::nullopt},
        {"twenty thousand levels", nested(20000), std::nullopt},
        {"a lone high surrogate", QString(QChar(0xD800)), std::nullopt},
        {"a lone low surrogate in a key", object({{QString(QChar(0xDC00)), 1}}), std::nullopt},
        {"surrogates the wrong way round", QStringView(u"\xDE00\xD83D").toString(), std::nullopt},
        {"a number that is not finite", object({{"v", qQNaN()}}), std::nullopt},
        {"a key that is the class's", object({{"$class", 1}}), std::nullopt},
        {"a number that is no object", QVariantList{1}, std::nullopt},
    };
    for (const Case& test : cases) {
        const auto stored = KeyedArchive::encode(test.stored);
        if (!test.read) {
            EXPECT_FALSE(stored) << test.name;
            continue;
        }
        // An ASSERT, because the value is dereferenced next. A failure here also ends the cases
        // that follow.
        ASSERT_TRUE(stored) << test.name;
        const auto read = KeyedArchive::decode(*stored);
        ASSERT_TRUE(read) << test.name;
        EXPECT_TRUE(isSame(*read, test.read->isValid() ? *test.read : test.stored)) << test.name;
    }
}

} // namespace

// A value that shares its parts is walked once, written with each part once, and read back sharing them again.
TEST(KeyedArchive, SharedPartsAreNeitherWalkedNorStoredOverAndOver)
{
    // 30 levels, each holding the next twice: 2^30 leaves.
    QVariant diamonds = object({{"leaf", true}});
    // Both elements share one list in memory, so the value is small, while a walk down every path
    // would take twice as long with each level.
    for (int level = 1; level < 30; ++level)
        diamonds = QVariantList{diamonds, diamonds};
    const auto stored = KeyedArchive::encode(diamonds);
    ASSERT_TRUE(stored);
    // Room for each level once, with its two references.
    EXPECT_LT(stored->size(), 2000);
    const auto read = KeyedArchive::decode(*stored);
    ASSERT_TRUE(read);
    // Compared by what it is stored as, since isSame() would go down every path and not come to an
    // end in useful time. Equal bytes also show that the parts are still shared after reading.
    EXPECT_EQ(KeyedArchive::encode(*read), stored);

    // A million references to one object of a megabyte.
    const QVariant large = object({{"data", QByteArray(1 << 20, 'x')}, {"text", QString(1 << 20, u'y')}});
    // One copy of the data and the text and a million short references fit into the limit. A copy
    // for each reference would run to terabytes.
    const auto many = KeyedArchive::encode(QVariantList(1'000'000, large));
    ASSERT_TRUE(many);
    EXPECT_LT(many->size(), 8'000'000);
}

// Each colour profile that the colours of an archive share is read once for them all.
TEST(Archiving, ReadsEachSharedProfileOnce)
{
    // Two profiles of the same size but with different content, so that they cannot be merged into
    // one.
    QVariantList spaces;
    for (const char fill : {'a', 'b'})
        spaces.append(object({{"NSICC", QByteArray(1 << 20, fill)}}, {"NSColorSpace", "NSObject"}));
    QVariantList alternating;
    // Neighbouring colours have different spaces, so remembering just the profile read last would
    // not help: it would be read again for each of the 20,000 colours.
    for (int i = 0; i < 20'000; ++i) {
        alternating.append(object({{"NSColorSpace", 1},
                                   {"NSComponents", QByteArray("0.5 0.25 1 1")},
                                   {"NSRGB", QByteArray::number(i % 256 / 255.0) + " 0.25 1"},
                                   {"NSCustomColorSpace", spaces[i % 2]}},
                                  {"NSColor", "NSObject"}));
    }
    const auto stored = KeyedArchive::encode(object(
        {{"gradientColors", alternating}, {"gradientStyle", 1}, {"gradientAngle", 0.0}}, {"VMKGradient", "NSObject"}));
    ASSERT_TRUE(stored);

    // Neither profile can be read, so the colours come from NSRGB, and each failure is told once.
    const ExpectedLog unreadableProfiles("Failed ICC signature test");
    const auto gradient = unarchivedGradient(*stored);
    ASSERT_TRUE(gradient);
    ASSERT_EQ(gradient->colors.size(), 20'000);
    // The last index is 19,999, and 19,999 % 256 = 31, hence the red of 31 / 255. NSComponents has
    // 0.5 there, so this also tells which of the two was read.
    EXPECT_THAT(gradient->colors.last(), looksLike(Color::rgb(31 / 255.0, 0.25, 1, 1, ColorSpace::GenericRGB), 0.5));
    EXPECT_EQ(unreadableProfiles.lines.size(), 2);
}
