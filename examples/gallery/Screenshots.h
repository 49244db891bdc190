#pragma once

#include "Page.h"

#include <QDir>

namespace gallery {

/// Writes PAGE-KEY.png, with the key in lower case, for each page in each theme. False at a failure.
bool writeScreenshots(const QList<PageEntry>& entries, const QStringList& themeKeys, const QDir& folder);

} // namespace gallery
