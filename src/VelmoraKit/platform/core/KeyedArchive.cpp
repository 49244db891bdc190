#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <VelmoraKit/platform/core/BinaryPlist_p.h>

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

namespace vmk {

namespace {

constexpr auto archiverName = "NSKeyedArchiver";
constexpr quint64 archiveVersion = 100000;
constexpr int maximumDepth = 32;

using PlistTree = std::unique_ptr<void, decltype(&plist_free)>;
template <class T>
using Allocated = std::unique_ptr<T, decltype(&std::free)>;

// Equal strings, lists and objects become one entry of $objects, as one object archived twice does in the platform's
// own archives. So the colours of an archive share one colour space, and a colour repeated a million times takes a
// reference each.
class Writer {
public:
    std::optional<QByteArray> write(const QVariant& root)
    {
        const Entry top = intern(root);
        if (m_failed)
            return std::nullopt;
        m_numbers.resize(m_entries.size());
        number(top);

        QList<Plist::Object> objects{m_plist.string("$null")};
        objects.reserve(m_order.size() + 1);
        for (const Entry entry : m_order)
            objects.append(written(m_entries[entry]));
        const auto key = [this](const char* name) { return m_plist.string(name); };
        return m_plist.written(m_plist.dictionary({
            {key("$version"), m_plist.integer(archiveVersion)},
            {key("$archiver"), m_plist.string(archiverName)},
            {key("$top"), m_plist.dictionary({{key("root"), reference(top)}})},
            {key("$objects"), m_plist.array(std::move(objects))},
        }));
    }

private:
    using Plist = BinaryPlistWriter;
    // An index into m_entries.
    using Entry = qsizetype;
    static constexpr Entry nil = -1;

    struct Text {
        QString text;
    };
    struct ClassDescription {
        QStringList classes;
    };
    // A number, Boolean or data stands in its object; another value is an entry of its own.
    struct Field {
        QString key;
        std::variant<QVariant, Entry, QList<Entry>> value;

        // A leaf is equal only to one of its own type: an integer is no real.
        bool operator==(const Field& other) const
        {
            const QVariant* leaf = std::get_if<QVariant>(&value);
            const QVariant* otherLeaf = std::get_if<QVariant>(&other.value);
            return key == other.key && value.index() == other.value.index()
                   && (leaf ? leaf->typeId() == otherLeaf->typeId() && *leaf == *otherLeaf : value == other.value);
        }
    };
    struct Object {
        Entry description;
        QList<Field> fields;

        bool operator==(const Object&) const = default;
    };

    Entry intern(const QVariant& value)
    {
        if (value.typeId() == QMetaType::QString) {
            Entry& known = m_texts[value.toString()];
            if (!known)
                known = add(Text{value.toString()});
            return known - 1;
        }
        if (value.typeId() == QMetaType::QVariantList) {
            QList<Entry> items;
            for (const QVariant& item : value.toList())
                items.append(intern(item));
            return object({"NSArray", "NSObject"}, {{"NS.objects", items}});
        }
        if (const ArchivedObject* stored = ArchivedObject::in(value, "NSObject")) {
            QList<Field> fields;
            for (const auto& [key, field] : stored->fields.asKeyValueRange())
                fields.append({key, fieldValue(field)});
            return object(stored->classes, std::move(fields));
        }
        m_failed |= value.isValid();
        return nil;
    }

    decltype(Field::value) fieldValue(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::QByteArray: return value;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong: return QVariant(value.toLongLong());
        case QMetaType::Float:
        case QMetaType::Double: m_failed |= !std::isfinite(value.toDouble()); return QVariant(value.toDouble());
        default: return intern(value);
        }
    }

    // An object is known by its class and by what its fields hold, in which every entry is known by now. Objects
    // of the same digest are compared in full.
    Entry object(const QStringList& classes, QList<Field> fields)
    {
        Entry& description = m_descriptions[classes];
        if (!description)
            description = add(ClassDescription{classes});

        size_t digest = qHash(description);
        for (const Field& field : fields) {
            digest = qHashMulti(digest, field.key, field.value.index());
            if (const Entry* held = std::get_if<Entry>(&field.value))
                digest = qHash(*held, digest);
            if (const QList<Entry>* items = std::get_if<QList<Entry>>(&field.value))
                digest = qHashRange(items->begin(), items->end(), digest);
            if (const QVariant* leaf = std::get_if<QVariant>(&field.value))
                digest = qHashMulti(digest, leaf->typeId(), leafDigest(*leaf));
        }

        Object made{description - 1, std::move(fields)};
        QList<Entry>& candidates = m_objects[digest];
        for (const Entry candidate : candidates) {
            if (std::get<Object>(m_entries[candidate]) == made)
                return candidate;
        }
        candidates.append(add(std::move(made)) - 1);
        return candidates.last();
    }

    static size_t leafDigest(const QVariant& leaf)
    {
        switch (leaf.typeId()) {
        case QMetaType::QByteArray: return qHash(leaf.toByteArray());
        case QMetaType::Double: return qHash(leaf.toDouble());
        default: return qHash(leaf.toLongLong());
        }
    }

    // The entry's index, plus one, as the look-ups keep it.
    template <class Kind>
    Entry add(Kind entry)
    {
        m_entries.emplace_back(std::in_place_type<Kind>, std::move(entry));
        return m_entries.size();
    }

    // Numbers the entries as the platform does: an object before what it holds, and its class after that.
    void number(Entry entry)
    {
        if (entry == nil || m_numbers[entry] != 0)
            return;
        m_order.push_back(entry);
        m_numbers[entry] = m_order.size();
        const Object* object = std::get_if<Object>(&m_entries[entry]);
        if (!object)
            return;
        for (const Field& field : object->fields) {
            if (const Entry* held = std::get_if<Entry>(&field.value))
                number(*held);
            if (const QList<Entry>* items = std::get_if<QList<Entry>>(&field.value))
                std::ranges::for_each(*items, [this](Entry item) { number(item); });
        }
        number(object->description);
    }

    Plist::Object reference(Entry entry) { return m_plist.uid(entry == nil ? 0 : m_numbers[entry]); }

    Plist::Object leaf(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Bool: return m_plist.boolean(value.toBool());
        case QMetaType::QByteArray: return m_plist.data(value.toByteArray());
        case QMetaType::Double: return m_plist.real(value.toDouble());
        default: return m_plist.integer(value.toLongLong());
        }
    }

    Plist::Object written(const std::variant<Text, ClassDescription, Object>& entry)
    {
        if (const Text* text = std::get_if<Text>(&entry))
            return m_plist.string(text->text);
        if (const ClassDescription* description = std::get_if<ClassDescription>(&entry)) {
            QList<Plist::Object> names;
            for (const QString& name : description->classes)
                names.append(m_plist.string(name));
            return m_plist.dictionary({{m_plist.string("$classname"), m_plist.string(description->classes.first())},
                                       {m_plist.string("$classes"), m_plist.array(names)}});
        }
        const Object& object = std::get<Object>(entry);
        QList<std::pair<Plist::Object, Plist::Object>> fields{
            {m_plist.string("$class"), reference(object.description)}};
        for (const Field& field : object.fields) {
            Plist::Object value = 0;
            if (const Entry* held = std::get_if<Entry>(&field.value))
                value = reference(*held);
            if (const QVariant* stored = std::get_if<QVariant>(&field.value))
                value = leaf(*stored);
            if (const QList<Entry>* items = std::get_if<QList<Entry>>(&field.value)) {
                QList<Plist::Object> references;
                references.reserve(items->size());
                for (const Entry item : *items)
                    references.append(reference(item));
                value = m_plist.array(std::move(references));
            }
            fields.append({m_plist.string(field.key), value});
        }
        return m_plist.dictionary(fields);
    }

    Plist m_plist;
    std::vector<std::variant<Text, ClassDescription, Object>> m_entries;
    // Each entry's index plus one, by what it holds; 0 where there is none yet.
    QHash<QString, Entry> m_texts;
    QHash<QStringList, Entry> m_descriptions;
    // The objects of each digest.
    QHash<size_t, QList<Entry>> m_objects;
    std::vector<Entry> m_order;
    // Each entry's index in $objects, 0 until it has one.
    std::vector<quint64> m_numbers;
    bool m_failed = false;
};

plist_t member(plist_t dictionary, const char* key, plist_type type)
{
    plist_t item = plist_get_node_type(dictionary) == PLIST_DICT ? plist_dict_get_item(dictionary, key) : nullptr;
    return plist_get_node_type(item) == type ? item : nullptr;
}

QString textOf(plist_t node)
{
    return plist_get_node_type(node) == PLIST_STRING ? QString::fromUtf8(plist_get_string_ptr(node, nullptr))
                                                     : QString();
}

std::vector<plist_t> itemsOf(plist_t array)
{
    std::vector<plist_t> items;
    if (!array)
        return items;
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    const Allocated<void> owner(iterator, std::free);
    for (plist_t item = nullptr; plist_array_next_item(array, iterator, &item), item;)
        items.push_back(item);
    return items;
}

class Reader {
public:
    std::optional<QVariant> read(plist_t archive)
    {
        m_objects = itemsOf(member(archive, "$objects", PLIST_ARRAY));
        plist_t root = member(member(archive, "$top", PLIST_DICT), "root", PLIST_UID);
        if (!root || textOf(member(archive, "$archiver", PLIST_STRING)) != archiverName)
            return std::nullopt;
        return value(root, 0);
    }

private:
    std::optional<quint64> indexOf(plist_t reference) const
    {
        uint64_t index = std::numeric_limits<uint64_t>::max();
        if (reference)
            plist_get_uid_val(reference, &index);
        return index < m_objects.size() ? std::optional(index) : std::nullopt;
    }

    std::optional<QVariant> value(plist_t node, int depth)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: return bool(plist_bool_val_is_true(node));
        case PLIST_UINT: {
            uint64_t number = 0;
            plist_get_uint_val(node, &number);
            return qint64(number);
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(node, &number);
            return std::isfinite(number) ? std::optional<QVariant>(number) : std::nullopt;
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            return QByteArray(bytes, length);
        }
        case PLIST_STRING: return textOf(node);
        case PLIST_ARRAY: {
            QVariantList list;
            for (plist_t item : itemsOf(node)) {
                const auto element = value(item, depth);
                if (!element)
                    return std::nullopt;
                list.append(*element);
            }
            return list;
        }
        case PLIST_UID: return referenced(node, depth + 1);
        case PLIST_DICT: return object(node, depth);
        default: return std::nullopt;
        }
    }

    // Each object is read once and then shared. A cycle ends at the depth limit.
    std::optional<QVariant> referenced(plist_t reference, int depth)
    {
        const auto index = indexOf(reference);
        if (!index || depth > maximumDepth)
            return std::nullopt;
        if (*index == 0)
            return QVariant();
        if (!m_read.contains(*index)) {
            const auto read = value(m_objects[*index], depth);
            if (!read)
                return std::nullopt;
            m_read.insert(*index, *read);
        }
        return m_read.value(*index);
    }

    QStringList classesAt(quint64 index)
    {
        QStringList& classes = m_classes[index];
        if (classes.isEmpty()) {
            for (plist_t name : itemsOf(member(m_objects[index], "$classes", PLIST_ARRAY)))
                classes.append(textOf(name));
        }
        return classes;
    }

    std::optional<QVariant> object(plist_t dictionary, int depth)
    {
        const auto classIndex = indexOf(member(dictionary, "$class", PLIST_UID));
        ArchivedObject object{classIndex ? classesAt(*classIndex) : QStringList(), {}};
        if (object.classes.isEmpty() || object.classes.size() > maximumDepth)
            return std::nullopt;

        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(dictionary, &iterator);
        const Allocated<void> iteratorOwner(iterator, std::free);
        while (true) {
            char* key = nullptr;
            plist_t node = nullptr;
            plist_dict_next_item(dictionary, iterator, &key, &node);
            const Allocated<char> keyOwner(key, std::free);
            if (!node)
                break;
            if (qstrcmp(key, "$class") == 0)
                continue;
            const auto stored = value(node, depth);
            object.fields.insert(QString::fromUtf8(key),
                                 stored.value_or(QVariant::fromValue(ArchivedObject::Unreadable())));
        }

        if (!object.classes.contains("NSArray"))
            return QVariant::fromValue(object);
        const QVariant items = object.fields.value("NS.objects");
        return items.typeId() == QMetaType::QVariantList ? std::optional(items) : std::nullopt;
    }

    std::vector<plist_t> m_objects;
    QHash<quint64, QVariant> m_read;
    QHash<quint64, QStringList> m_classes;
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
    return Writer().write(root);
}

std::optional<QVariant> KeyedArchive::decode(const QByteArray& data)
{
    if (data.size() > std::numeric_limits<int>::max() || !isModestBinaryPlist(data))
        return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_bin(data.constData(), data.size(), &parsed);
    const PlistTree archive(parsed, plist_free);
    return Reader().read(archive.get());
}

} // namespace vmk
