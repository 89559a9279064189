/*
 * Re-opens each already loaded object whose path contains "/dri/" with RTLD_NOLOAD and
 * RTLD_NODELETE, so later unloading leaves it mapped.
 */
#include "OpenGLDrivers.h"

#include <cstring>

#include <dlfcn.h>
#include <link.h>

void KeepOpenGLDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
