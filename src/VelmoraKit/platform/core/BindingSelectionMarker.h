#pragma once

#include <VelmoraKit/Export.h>

#include <QVariant>

#include <optional>

namespace vmk {

/// What a model reports, inside a QVariant, in place of a value.
enum class BindingSelectionMarker { MultipleValues, NoSelection, NotApplicable };

VMK_EXPORT std::optional<BindingSelectionMarker> selectionMarker(const QVariant& value);
/// Whether it holds a number or a flag. A text of digits is not one, and neither is a marker.
VMK_EXPORT bool isNumber(const QVariant& value);
/// Equality under which a marker equals no number.
VMK_EXPORT bool isSameValue(const QVariant& a, const QVariant& b);

} // namespace vmk
