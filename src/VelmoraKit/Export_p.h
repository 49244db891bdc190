#pragma once

#include <VelmoraKit/Export.h>

/// Marks what the project's own tests and example programs reach inside the library. A build of the library for
/// hosts (without tests and examples) hides it, so that hosts can link nothing but what the installed headers
/// declare.
#ifdef VMK_EXPORT_INTERNALS
#define VMK_INTERNAL VMK_EXPORT
#else
#define VMK_INTERNAL
#endif
