/*
 * Joins the optional "Global\" prefix and the base name; snprintf's result, compared with size,
 * shows whether the name was cut.
 */
#include "launcher/instance_mutex_name.h"

#include <cstdio>

bool BuildInstanceMutexName(const char* baseName, bool globalNamespace, char* name, std::size_t size)
{
    if (size == 0)
        return false;
    int length = std::snprintf(name, size, "%s%s", globalNamespace ? "Global\\" : "", baseName ? baseName : "");
    return length >= 0 && static_cast<std::size_t>(length) < size;
}
