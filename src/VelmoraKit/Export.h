#pragma once

/// Marks what the shared library offers to hosts; everything else in it is hidden.
#define VMK_EXPORT __attribute__((visibility("default")))
