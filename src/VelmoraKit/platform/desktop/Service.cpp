/*
 * Keeps one replacement pointer per service type; entries start null and never move, so the
 * returned references stay valid.
 */
#include <VelmoraKit/platform/desktop/Service.h>

#include <map>
#include <mutex>

namespace vmk {

std::atomic<void*>& detail::replacementSlot(std::type_index service)
{
    static std::mutex mutex;
    static auto* replacements = new std::map<std::type_index, std::atomic<void*>>;
    const std::lock_guard lock(mutex);
    return (*replacements)[service];
}

} // namespace vmk
