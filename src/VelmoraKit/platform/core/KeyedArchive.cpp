#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <VelmoraKit/platform/core/BinaryPlist_p.h>

#include <plist/plist.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace vmk {

namespace {

constexpr auto archiverName = "NSKeyedArchiver";
constexpr quint64 archiveVersion = 100000;
constexpr int maximumDepth = 32;

using Plist = std::unique_ptr<void, decltype(&plist_free)>;
template <class T>
using Allocated = std::unique_ptr<T, decltype(&std::free)>;

plist_t newString(const QString& text)
{
    return plist_new_string(text.toUtf8().constData());
}

class Writer {
public:
    std::optional<QByteArray> write(const QVariant& root)
    {
        const Plist archive(plist_new_dict(), plist_free);
        m_objects = plist_new_array();
        plist_t top = plist_new_dict();
        plist_dict_set_item(archive.get(), "$version", plist_new_uint(archiveVersion));
        plist_dict_set_item(archive.get(), "$archiver", plist_new_string(archiverName));
        plist_dict_set_item(archive.get(), "$top", top);
        plist_dict_set_item(archive.get(), "$objects", m_objects);
        append(plist_new_string("$null"));
        plist_dict_set_item(top, "root", reference(root));
        if (m_failed)
            return std::nullopt;

        char* bytes = nullptr;
        uint32_t length = 0;
        plist_to_bin(archive.get(), &bytes, &length);
        const Allocated<char> owner(bytes, std::free);
        return QByteArray(bytes, length);
    }

private:
    quint64 append(plist_t object)
    {
        plist_array_append_item(m_objects, object);
        return plist_array_get_size(m_objects) - 1;
    }

    // Numbers and bytes stand in their object; everything else is an object of its own.
    plist_t field(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Bool: return plist_new_bool(value.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong: return plist_new_uint(value.toLongLong());
        case QMetaType::Float:
        case QMetaType::Double: m_failed |= !std::isfinite(value.toDouble()); return plist_new_real(value.toDouble());
        case QMetaType::QByteArray: return plist_new_data(value.toByteArray().constData(), value.toByteArray().size());
        default: return reference(value);
        }
    }

    plist_t reference(const QVariant& value)
    {
        if (value.typeId() == QMetaType::QString)
            return plist_new_uid(append(newString(value.toString())));
        if (value.typeId() == QMetaType::QVariantList) {
            plist_t items = plist_new_array();
            const quint64 index = appendObject({"NSArray", "NSObject"});
            plist_dict_set_item(plist_array_get_item(m_objects, index), "NS.objects", items);
            for (const QVariant& item : value.toList())
                plist_array_append_item(items, reference(item));
            return plist_new_uid(index);
        }
        if (const ArchivedObject* object = ArchivedObject::in(value, "NSObject")) {
            const quint64 index = appendObject(object->classes);
            for (const auto& [key, stored] : object->fields.asKeyValueRange())
                plist_dict_set_item(plist_array_get_item(m_objects, index), qUtf8Printable(key), field(stored));
            return plist_new_uid(index);
        }
        m_failed |= value.isValid();
        return plist_new_uid(0);
    }

    quint64 appendObject(const QStringList& classes)
    {
        plist_t object = plist_new_dict();
        const quint64 index = append(object);
        if (!m_classes.contains(classes)) {
            plist_t description = plist_new_dict();
            plist_t names = plist_new_array();
            for (const QString& name : classes)
                plist_array_append_item(names, newString(name));
            plist_dict_set_item(description, "$classname", newString(classes.first()));
            plist_dict_set_item(description, "$classes", names);
            m_classes.insert(classes, append(description));
        }
        plist_dict_set_item(object, "$class", plist_new_uid(m_classes.value(classes)));
        return index;
    }

    plist_t m_objects = nullptr;
    QHash<QStringList, quint64> m_classes;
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
            if (!stored)
                return std::nullopt;
            object.fields.insert(QString::fromUtf8(key), *stored);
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
    const Plist archive(parsed, plist_free);
    return Reader().read(archive.get());
}

} // namespace vmk
