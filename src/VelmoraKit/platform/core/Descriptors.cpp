/*
 * Repeats the system's write call until the buffer is used up.
 */
#include <VelmoraKit/platform/core/Descriptors_p.h>

#include <cerrno>

#include <unistd.h>

namespace vmk {

bool writeWhole(int descriptor, const char* data, size_t size, std::optional<off_t> offset)
{
    while (size > 0) {
        const ssize_t written = offset ? pwrite(descriptor, data, size, *offset) : write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero ends the loop too, since retrying might never progress.
        if (written <= 0)
            return false;
        // After 4 of 10 bytes at offset 100, 6 remain for 104.
        data += written;
        size -= size_t(written);
        if (offset)
            *offset += written;
    }
    return true;
}

} // namespace vmk
