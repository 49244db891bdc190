#pragma once

#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/graphics/Image.h>

class QAction;

namespace vmk {

/// The rounded "New!" badge for menu items, and flags that record whether a feature has been used.
namespace VMKNewFeatureTag {

/// The fill of every badge that has none of its own, also of those made earlier. Blue at first.
VMK_EXPORT Color color();
VMK_EXPORT void setColor(const Color& color);

VMK_EXPORT Image generateNewFeatureTag(const std::optional<QString>& customText = {},
                                       const std::optional<Color>& customColor = {});

/// Kept in the standard user defaults, under keys of the host's choice.
VMK_EXPORT bool hasUsedFeature(const QString& key);
VMK_EXPORT void setHasUsedFeature(const QString& key, bool on);

} // namespace VMKNewFeatureTag

/// The badge replaces the item's icon; see setMenuItemImage().
VMK_EXPORT void addNewFeatureTag(QAction* item, const std::optional<Color>& color = {});
VMK_EXPORT void addNewFeatureTag(QAction* item, const QString& text, const Color& color);

} // namespace vmk
