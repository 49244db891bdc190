/*
 * Markers are told apart by the QVariant's exact metatype, and the equality here builds on that
 * test.
 */
#include <VelmoraKit/platform/core/BindingSelectionMarker.h>

#include <algorithm>

namespace vmk {

std::optional<BindingSelectionMarker> selectionMarker(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<BindingSelectionMarker>())
        return {};
    return value.value<BindingSelectionMarker>();
}

bool isNumber(const QVariant& value)
{
    using enum QMetaType::Type;
    constexpr int numbers[] = {Bool, Short, UShort, Int, UInt, Long, ULong, LongLong, ULongLong, Float, Double};
    return std::ranges::count(numbers, value.typeId()) > 0;
}

bool isSameValue(const QVariant& a, const QVariant& b)
{
    // Qt can compare an enum with an integer by number, so without the first test MultipleValues
    // could equal 0.
    return selectionMarker(a) == selectionMarker(b) && isNumber(a) == isNumber(b) && a == b;
}

} // namespace vmk
