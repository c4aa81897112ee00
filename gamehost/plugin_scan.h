#pragma once

#include <windows.h>

#include <cstddef>

// The conversion of a plug-in's comments (a NarrowTextFunction, plugin_file.h) into the
// code page codePage: the whole conversion when it fits in size bytes, else 0. The scan
// uses the system's 8-bit code page, CP_ACP, as an 8-bit version query gives the text.
std::size_t NarrowToCodePage(UINT codePage, const wchar_t* text, std::size_t units, char* out, std::size_t size);
