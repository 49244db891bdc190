#include <VelmoraKit/platform/core/KeyedArchive.h>
#include <VelmoraKit/platform/core/KeyedArchive_p.h>

#include <VelmoraKit/platform/core/BinaryPlist_p.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vmk {

namespace {

constexpr auto archiverName = u"NSKeyedArchiver";
constexpr quint64 archiveVersion = 100000;
using KeyedArchive::maximumDepth;

// A written part of a KeyedArchiveWriter, as a value of a later part.
struct StoredPart {
    quint32 uid = 0;
    int height = 0;
    const void* writer = nullptr;
};

} // namespace

// Each value is written as soon as what it holds is written, so the archive's objects are numbered as they are
// finished: the root comes last. Equal objects have equal bytes and are stored once by the property list, so an
// object that stands twice is referenced twice, and the colours of an archive share one colour space.
class ArchiveWriter {
public:
    using Plist = BinaryPlistWriter;

    struct Stored {
        quint32 uid = 0;
        // The levels of lists and objects, this one included.
        int height = 0;
    };

    std::optional<Stored> stored(const QVariant& value) { return intern(value, 1, true); }

    std::optional<QByteArray> written(const QVariant& root)
    {
        const auto top = intern(root, 1, true);
        if (!top)
            return std::nullopt;
        std::vector<Plist::Object> objects{m_plist.string(u"$null")};
        objects.insert(objects.end(), m_objects.begin(), m_objects.end());
        m_objects = {};
        m_known.clear();
        const Plist::Object rootKeyThenValue[] = {m_plist.string(u"root"), m_plist.uid(top->uid)};
        const Plist::Object keysThenValues[] = {
            m_plist.string(u"$version"),          m_plist.string(u"$archiver"),    m_plist.string(u"$top"),
            m_plist.string(u"$objects"),          m_plist.integer(archiveVersion), m_plist.string(archiverName),
            m_plist.dictionary(rootKeyThenValue), m_plist.array(objects),
        };
        return m_plist.written(m_plist.dictionary(keysThenValues));
    }

private:
    // What a value that is shared was written as, with a copy of it, which keeps its address its own.
    struct Known {
        QVariant kept;
        Stored stored;
        Plist::Object object = 0;
    };
    using Identity = std::pair<const void*, qsizetype>;

    // The entry of $objects that holds the object, added when it is first met.
    quint32 entry(Plist::Object object)
    {
        if (m_entryOf.size() <= object)
            m_entryOf.resize(object + 1, 0);
        if (!m_entryOf[object]) {
            m_objects.push_back(object);
            m_entryOf[object] = quint32(m_objects.size());
        }
        return m_entryOf[object];
    }

    // A value met again is not walked again; it is refused only where it now stands too deep.
    static std::optional<Stored> at(const Stored& stored, int level)
    {
        return level + stored.height - 1 <= maximumDepth ? std::optional(stored) : std::nullopt;
    }

    std::optional<Plist::Object> text(const QString& text)
    {
        const bool shared = !text.isEmpty() && !text.isDetached();
        const Identity identity{text.constData(), text.size()};
        if (const auto known = shared ? m_known.constFind(identity) : m_known.constEnd(); known != m_known.constEnd())
            return known->object;
        if (hasLoneSurrogate(text))
            return std::nullopt;
        const Plist::Object object = m_plist.string(text);
        if (shared)
            m_known.insert(identity, {text, {}, object});
        return object;
    }

    Plist::Object data(const QByteArray& bytes)
    {
        const bool shared = !bytes.isEmpty() && !bytes.isDetached();
        const Identity identity{bytes.constData(), bytes.size()};
        if (const auto known = shared ? m_known.constFind(identity) : m_known.constEnd(); known != m_known.constEnd())
            return known->object;
        const Plist::Object object = m_plist.data(bytes);
        if (shared)
            m_known.insert(identity, {bytes, {}, object});
        return object;
    }

    std::optional<Plist::Object> description(const QStringList& classes)
    {
        if (const auto known = m_descriptions.constFind(classes); known != m_descriptions.constEnd())
            return *known;
        std::vector<Plist::Object> names;
        for (const QString& name : classes) {
            const auto written = text(name);
            if (!written)
                return std::nullopt;
            names.push_back(*written);
        }
        const Plist::Object keysThenValues[] = {m_plist.string(u"$classname"), m_plist.string(u"$classes"),
                                                names.front(), m_plist.array(names)};
        const Plist::Object reference = m_plist.uid(entry(m_plist.dictionary(keysThenValues)));
        m_descriptions.insert(classes, reference);
        return reference;
    }

    // A number, Boolean or data stands in the object that holds it; another value is referenced.
    std::optional<Plist::Object> field(const QVariant& value, int level, int& height)
    {
        switch (value.typeId()) {
        case QMetaType::Bool: return m_plist.boolean(value.toBool());
        case QMetaType::QByteArray: return data(*static_cast<const QByteArray*>(value.constData()));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong: return m_plist.integer(value.toLongLong());
        case QMetaType::Float:
        case QMetaType::Double:
            return std::isfinite(value.toDouble()) ? std::optional(m_plist.real(value.toDouble())) : std::nullopt;
        default: {
            const auto stored = intern(value, level, false);
            if (!stored)
                return std::nullopt;
            height = std::max(height, stored->height);
            return m_plist.uid(stored->uid);
        }
        }
    }

    std::optional<Stored> intern(const QVariant& value, int level, bool isPart)
    {
        if (!value.isValid())
            return Stored{};
        if (value.metaType() == QMetaType::fromType<StoredPart>()) {
            const auto* part = static_cast<const StoredPart*>(value.constData());
            return part->writer == this ? at({part->uid, part->height}, level) : std::nullopt;
        }
        if (value.typeId() == QMetaType::QString) {
            const auto written = text(*static_cast<const QString*>(value.constData()));
            return written ? std::optional(Stored{entry(*written), 0}) : std::nullopt;
        }

        const bool isList = value.typeId() == QMetaType::QVariantList;
        const ArchivedObject* object = isList ? nullptr : ArchivedObject::in(value, "NSObject");
        if (!isList && !object)
            return std::nullopt;
        if (level > maximumDepth)
            return std::nullopt;
        const auto* list = isList ? static_cast<const QVariantList*>(value.constData()) : nullptr;
        // An object or list that is a part of its own goes with its stand-in, and is not kept.
        const bool shared = !isPart && (object || (!list->isEmpty() && !list->isDetached()));
        const Identity identity = object ? Identity{object, -1} : Identity{list->constData(), list->size()};
        if (const auto known = shared ? m_known.constFind(identity) : m_known.constEnd(); known != m_known.constEnd())
            return at(known->stored, level);

        int height = 0;
        std::vector<Plist::Object> keysThenValues{m_plist.string(u"$class")};
        std::vector<Plist::Object> values;
        if (list) {
            std::vector<Plist::Object> items;
            items.reserve(list->size());
            for (const QVariant& item : *list) {
                const auto stored = intern(item, level + 1, false);
                if (!stored)
                    return std::nullopt;
                height = std::max(height, stored->height);
                items.push_back(m_plist.uid(stored->uid));
            }
            keysThenValues.push_back(m_plist.string(u"NS.objects"));
            values = {*description({"NSArray", "NSObject"}), m_plist.array(items)};
        } else {
            const auto classes = object->classes.size() <= maximumDepth ? description(object->classes) : std::nullopt;
            if (!classes)
                return std::nullopt;
            values.push_back(*classes);
            for (const auto& [key, stored] : object->fields.asKeyValueRange()) {
                const auto written = key != u"$class" ? text(key) : std::nullopt;
                const auto held = written ? field(stored, level + 1, height) : std::nullopt;
                if (!held)
                    return std::nullopt;
                keysThenValues.push_back(*written);
                values.push_back(*held);
            }
        }
        keysThenValues.insert(keysThenValues.end(), values.begin(), values.end());
        const Stored stored{entry(m_plist.dictionary(keysThenValues)), height + 1};
        if (shared)
            m_known.insert(identity, {value, stored, 0});
        return stored;
    }

    Plist m_plist;
    // The property list's objects of $objects, from entry 1 on.
    std::vector<Plist::Object> m_objects;
    // For each object of the property list, its entry of $objects; 0 where it has none.
    std::vector<quint32> m_entryOf;
    QHash<Identity, Known> m_known;
    QHash<QStringList, Plist::Object> m_descriptions;
};

KeyedArchiveWriter::KeyedArchiveWriter()
    : m_writer(std::make_unique<ArchiveWriter>())
{
}

KeyedArchiveWriter::~KeyedArchiveWriter() = default;

std::optional<QVariant> KeyedArchiveWriter::stored(const QVariant& value)
{
    const auto stored = m_writer->stored(value);
    return stored ? std::optional(QVariant::fromValue(StoredPart{stored->uid, stored->height, m_writer.get()}))
                  : std::nullopt;
}

std::optional<QByteArray> KeyedArchiveWriter::written(const QVariant& root)
{
    return m_writer->written(root);
}

namespace {

// Reads each object of the property list at most once, and then shares it, so the work is in proportion to the
// file. Where objects overlap in the file, which no writer makes, reading them stops at the file's size.
class Reader {
public:
    explicit Reader(const BinaryPlistReader& plist, qsizetype budget, const ArchivedObjectReplacement& replace)
        : m_plist(plist)
        , m_replace(replace)
        , m_budget(budget)
    {
    }

    std::optional<QVariant> read()
    {
        const Object top = m_plist.object(m_plist.top());
        const auto objects = member(top, u"$objects");
        const auto archiver = member(top, u"$archiver");
        const auto topDictionary = member(top, u"$top");
        const auto root = topDictionary ? member(m_plist.object(*topDictionary), u"root") : std::nullopt;
        if (!objects || !archiver || !root || textAt(*archiver) != archiverName)
            return std::nullopt;
        m_objects = m_plist.object(*objects);
        const Object reference = m_plist.object(*root);
        if (m_objects.kind != Kind::Array || reference.kind != Kind::Uid || !countReferences(*objects))
            return std::nullopt;
        const auto read = referenced(m_plist.uid(reference), 1);
        return read && !isStopped() ? std::optional(read->value) : std::nullopt;
    }

private:
    using Object = BinaryPlistReader::Object;
    using Kind = BinaryPlistReader::Kind;

    struct Read {
        QVariant value;
        // The levels of lists and objects, this one included.
        int height = 0;
    };
    enum class State : quint8 { Reading, Failed, Done };
    struct Slot {
        QVariant value;
        State state = State::Reading;
        int height = 0;
    };

    bool isStopped() const { return m_cyclic || m_budget < 0; }

    // How many references lead to each object, up to two, so that only what is met twice is kept for the second
    // time. A reference by uid counts once for each reference to the uid; being an entry of $objects is none. In
    // any cycle, the object by which reading enters it is referenced from inside and from outside, so it is kept
    // too, and known as being read when it is met again.
    bool countReferences(quint64 objects)
    {
        const auto count = [this](quint64 number, int by) {
            if (number < m_references.size())
                m_references[number] = quint8(std::min(2, m_references[number] + by));
        };
        m_references.assign(m_plist.count(), 0);
        for (quint64 number = 0; number < m_plist.count(); ++number) {
            const Object container = m_plist.object(number);
            if (number == objects || (container.kind != Kind::Array && container.kind != Kind::Dictionary))
                continue;
            const qsizetype references = container.kind == Kind::Dictionary ? 2 * container.length : container.length;
            m_budget -= references;
            if (isStopped())
                return false;
            for (qsizetype i = 0; i < references; ++i)
                count(m_plist.reference(container, i), 1);
        }
        for (quint64 number = 0; number < m_plist.count(); ++number) {
            const Object reference = m_plist.object(number);
            if (reference.kind == Kind::Uid && m_references[number] > 0) {
                if (const auto target = entry(m_plist.uid(reference)))
                    count(*target, m_references[number]);
            }
        }
        return true;
    }

    // Texts are read once too, so a key that a million objects share is read once.
    std::optional<QString> textAt(quint64 number)
    {
        const auto read = m_plist.object(number).kind == Kind::Text ? value(number, 1) : std::nullopt;
        return read ? std::optional(read->value.toString()) : std::nullopt;
    }

    // The value under the key, where the dictionary has it.
    std::optional<quint64> member(const Object& dictionary, QStringView key)
    {
        if (dictionary.kind != Kind::Dictionary)
            return std::nullopt;
        for (qsizetype i = 0; i < dictionary.length; ++i) {
            if (textAt(m_plist.reference(dictionary, i)) == key)
                return m_plist.reference(dictionary, dictionary.length + i);
        }
        return std::nullopt;
    }

    // The object of $objects that `uid` refers to, which must not be a reference again.
    std::optional<quint64> entry(quint64 uid) const
    {
        if (uid >= quint64(m_objects.length))
            return std::nullopt;
        const quint64 number = m_plist.reference(m_objects, qsizetype(uid));
        return m_plist.object(number).kind == Kind::Uid ? std::nullopt : std::optional(number);
    }

    std::optional<Read> referenced(quint64 uid, int level)
    {
        if (uid == 0)
            return Read{};
        const auto number = entry(uid);
        return number ? value(*number, level) : std::nullopt;
    }

    std::optional<Read> value(quint64 number, int level)
    {
        const Object object = m_plist.object(number);
        switch (object.kind) {
        case Kind::Boolean: return Read{m_plist.boolean(object)};
        case Kind::Integer: {
            const auto integer = m_plist.integer(object);
            return integer ? std::optional(Read{*integer}) : std::nullopt;
        }
        case Kind::Real: {
            const double real = m_plist.real(object);
            return std::isfinite(real) ? std::optional(Read{real}) : std::nullopt;
        }
        case Kind::Uid: return referenced(m_plist.uid(object), level);
        case Kind::Data:
        case Kind::Text:
        case Kind::Array:
        case Kind::Dictionary: break;
        default: return std::nullopt;
        }

        if (isStopped())
            return std::nullopt;
        if (const auto known = m_slots.constFind(number); known != m_slots.constEnd()) {
            // Back into an object that is being read: a cycle, which spoils the archive.
            m_cyclic |= known->state == State::Reading;
            if (known->state != State::Done || level + known->height - 1 > maximumDepth)
                return std::nullopt;
            return Read{known->value, known->height};
        }
        const bool isContainer = object.kind == Kind::Array || object.kind == Kind::Dictionary;
        if (isContainer && level > maximumDepth)
            return std::nullopt;
        m_budget -= object.length + 1;
        if (isStopped())
            return std::nullopt;

        const bool isShared = number < m_references.size() && m_references[number] > 1;
        if (isShared)
            m_slots.insert(number, {});
        std::optional<Read> read;
        if (object.kind == Kind::Data) {
            read = Read{m_plist.data(object).toByteArray()};
        } else if (object.kind == Kind::Text) {
            if (const auto text = m_plist.text(object))
                read = Read{*text};
        } else {
            read = object.kind == Kind::Array ? list(object, level) : dictionary(object, level);
        }
        if (isShared)
            m_slots[number] = read ? Slot{read->value, State::Done, read->height} : Slot{{}, State::Failed, 0};
        return read;
    }

    std::optional<Read> list(const Object& array, int level)
    {
        QVariantList items;
        items.reserve(array.length);
        int height = 0;
        for (qsizetype i = 0; i < array.length; ++i) {
            const auto item = value(m_plist.reference(array, i), level + 1);
            if (!item)
                return std::nullopt;
            items.append(item->value);
            height = std::max(height, item->height);
        }
        return Read{items, height + 1};
    }

    std::optional<QStringList> classesAt(quint64 uid)
    {
        if (const auto known = m_classes.constFind(uid); known != m_classes.constEnd())
            return *known;
        std::optional<QStringList> classes;
        const auto number = uid ? entry(uid) : std::nullopt;
        const auto names = number ? member(m_plist.object(*number), u"$classes") : std::nullopt;
        const Object array = names ? m_plist.object(*names) : Object();
        if (array.kind == Kind::Array && array.length > 0 && array.length <= maximumDepth) {
            classes.emplace();
            for (qsizetype i = 0; classes && i < array.length; ++i) {
                if (const auto name = textAt(m_plist.reference(array, i)))
                    classes->append(*name);
                else
                    classes.reset();
            }
        }
        m_classes.insert(uid, classes);
        return classes;
    }

    std::optional<Read> dictionary(const Object& dictionary, int level)
    {
        std::vector<QString> keys;
        keys.reserve(dictionary.length);
        std::optional<quint64> classUid;
        for (qsizetype i = 0; i < dictionary.length; ++i) {
            const auto key = textAt(m_plist.reference(dictionary, i));
            if (!key)
                return std::nullopt;
            if (*key == u"$class") {
                const Object reference = m_plist.object(m_plist.reference(dictionary, dictionary.length + i));
                if (reference.kind != Kind::Uid)
                    return std::nullopt;
                classUid = m_plist.uid(reference);
            }
            keys.push_back(*key);
        }
        const auto classes = classUid ? classesAt(*classUid) : std::nullopt;
        if (!classes)
            return std::nullopt;

        // A list is its NS.objects, an array in place or referenced, at the list's own level; nothing else of it
        // is read.
        if (classes->contains(u"NSArray")) {
            const auto at = std::ranges::find(keys, QStringLiteral("NS.objects"));
            if (at == keys.end())
                return std::nullopt;
            quint64 number = m_plist.reference(dictionary, dictionary.length + (at - keys.begin()));
            if (const Object reference = m_plist.object(number); reference.kind == Kind::Uid) {
                const auto referenced = entry(m_plist.uid(reference));
                if (!referenced)
                    return std::nullopt;
                number = *referenced;
            }
            return m_plist.object(number).kind == Kind::Array ? value(number, level) : std::nullopt;
        }

        static const QVariant unreadable = QVariant::fromValue(ArchivedObject::Unreadable());
        ArchivedObject object{*classes, {}};
        int height = 0;
        for (qsizetype i = 0; i < dictionary.length; ++i) {
            if (keys[i] == u"$class")
                continue;
            const auto stored = value(m_plist.reference(dictionary, dictionary.length + i), level + 1);
            if (isStopped())
                return std::nullopt;
            object.fields.insert(keys[i], stored ? stored->value : unreadable);
            height = std::max(height, stored ? stored->height : 0);
        }
        if (m_replace) {
            if (auto replaced = m_replace(object))
                return Read{*std::move(replaced), height + 1};
        }
        return Read{QVariant::fromValue(std::move(object)), height + 1};
    }

    const BinaryPlistReader& m_plist;
    const ArchivedObjectReplacement& m_replace;
    Object m_objects;
    std::vector<quint8> m_references;
    // What has been read of the objects that are referenced more than once.
    QHash<quint64, Slot> m_slots;
    QHash<quint64, std::optional<QStringList>> m_classes;
    // What may still be read, in entries, characters and bytes: at most twice the file's size, once for counting the
    // references and once for reading.
    qsizetype m_budget;
    bool m_cyclic = false;
};

} // namespace

std::optional<QVariant> ArchivedObject::value(const QString& key) const
{
    const QVariant stored = fields.value(key);
    return stored.metaType() == QMetaType::fromType<Unreadable>() ? std::nullopt : std::optional(stored);
}

std::optional<double> ArchivedObject::real(const QString& key) const
{
    const QVariant stored = fields.value(key);
    switch (stored.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double: return stored.toDouble();
    default: return std::nullopt;
    }
}

std::optional<qint64> ArchivedObject::integer(const QString& key) const
{
    const std::optional<double> number = real(key);
    const QVariant stored = fields.value(key);
    if (!number || stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        return number ? std::optional(stored.toLongLong()) : std::nullopt;
    // Held within the range, where the conversion is defined.
    constexpr double limit = 0x1p63;
    return qint64(std::clamp(std::trunc(*number), -limit, std::nextafter(limit, 0.0)));
}

std::optional<QByteArray> KeyedArchive::encode(const QVariant& root)
{
    return KeyedArchiveWriter().written(root);
}

std::optional<QVariant> KeyedArchive::decode(const QByteArray& data)
{
    return decodeReplacing(data, {});
}

std::optional<QVariant> decodeReplacing(const QByteArray& data, const ArchivedObjectReplacement& replace)
{
    const auto plist = BinaryPlistReader::open(data);
    return plist ? Reader(*plist, 2 * data.size(), replace).read() : std::nullopt;
}

} // namespace vmk
