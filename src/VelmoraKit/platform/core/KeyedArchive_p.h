#pragma once

#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <memory>

namespace vmk {

/// Writes one archive from parts given one at a time, so that a large value need not stand whole in memory before
/// it is written: each part is written at once, and a later value holds it by the stand-in that `stored` gives.
class KeyedArchiveWriter {
public:
    KeyedArchiveWriter();
    ~KeyedArchiveWriter();

    /// A stand-in for the value, which later values of this writer may hold in its place. Nothing where it has no
    /// stored form, as for KeyedArchive::encode.
    std::optional<QVariant> stored(const QVariant& value);
    /// The archive whose root is `root`, which may hold stand-ins; the writer is spent then.
    std::optional<QByteArray> written(const QVariant& root);

private:
    std::unique_ptr<class ArchiveWriter> m_writer;
};

} // namespace vmk
