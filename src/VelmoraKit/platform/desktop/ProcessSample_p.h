#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/platform/desktop/Processes.h>

namespace vmk {

/// Looks at a process's stacks again and again, for some seconds, and tells how often each was seen.
/// Where that is not possible the text says so, and gives what /proc knows instead.
VMK_INTERNAL QString sampleProcess(const RunningApplication& process);

} // namespace vmk
