#pragma once

#include <windows.h>

// GetProcAddress with the export's own function type; a missing export gives null.
template <typename Function>
Function FindExport(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
