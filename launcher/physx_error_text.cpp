/*
 * Builds the PhysX error box text, reserving room for the library name first so that only the
 * system text is shortened.
 */
#include "launcher/physx_error_text.h"

#include <climits>
#include <cstdio>
#include <cstring>

const char kPhysXLoaderName[] = "PhysXLoader.dll";

void FormatPhysXErrorText(const char* systemText, char* text, std::size_t size)
{
    if (size == 0)
        return;
    std::size_t nameLength = std::strlen(kPhysXLoaderName);
    std::size_t room = size - 1 > nameLength ? size - 1 - nameLength : 0;
    // The %.* precision takes an int.
    if (room > INT_MAX)
        room = INT_MAX;
    std::snprintf(text, size, "%.*s%s", static_cast<int>(room), systemText ? systemText : "",
                  kPhysXLoaderName);
}
