#pragma once

#include <QByteArray>

namespace vmk {

/// Whether `data` is a binary property list that is shallow and does not grow out of proportion when read.
///
/// libplist copies an object for each reference to it and recurses without limit, so a few hundred crafted
/// bytes can exhaust the memory or the stack. This looks at the references first and allocates nothing.
bool isModestBinaryPlist(const QByteArray& data);

} // namespace vmk
