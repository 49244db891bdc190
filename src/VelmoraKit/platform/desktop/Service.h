#pragma once

#include <VelmoraKit/Export.h>

#include <atomic>
#include <typeindex>

namespace vmk {

namespace detail {
VMK_EXPORT std::atomic<void*>& replacementSlot(std::type_index service);
}

/// The body of a desktop service's shared(): its replacement while there is one, else the real
/// implementation, which is made at first use and kept.
template <class Service, class Real>
Service& sharedService()
{
    if (void* replacement = detail::replacementSlot(typeid(Service)))
        return *static_cast<Service*>(replacement);
    static auto* real = new Real;
    return *real;
}

/// While it lives, Service::shared() answers with the given object.
template <class Service>
class ServiceReplacement {
public:
    explicit ServiceReplacement(Service& replacement)
        : m_previous(detail::replacementSlot(typeid(Service)).exchange(&replacement))
    {
    }
    ~ServiceReplacement() { detail::replacementSlot(typeid(Service)) = m_previous; }

    ServiceReplacement(const ServiceReplacement&) = delete;
    ServiceReplacement& operator=(const ServiceReplacement&) = delete;

private:
    void* m_previous;
};

} // namespace vmk
