#pragma once

#include <cstddef>
#include <cstdint>

#include "gamehost/plugin_info.h"
#include "gamehost/version_resource.h"

// Turns text into the system's 8-bit code page: units UTF-16 units, one per wchar_t,
// none of them zero. When the whole conversion fits in size bytes, writes it to out,
// unterminated, and returns its length; returns 0 when it does not fit or cannot be
// converted (out may then hold anything).
typedef std::size_t (*NarrowTextFunction)(const wchar_t* text, std::size_t units, char* out, std::size_t size);

// The record of the plug-in file fileName, read through read: the version block that
// FindVersionResource locates is read into memory of its own and walked by
// ReadVersionBlock; its comments, copied out of the block into a bounded buffer, go
// through narrow. They keep the longest run of whole characters whose conversion fits the
// record's field with its terminating zero: a code page that takes several bytes for a
// character never sees a character cut, nor a surrogate pair split. A file without a
// version block that the walk can trust gets empty comments and version 0, as does one
// it cannot read.
PluginInfo ReadPluginInfo(ReadAtFunction read, void* file, const char* fileName, uint64_t fileSize,
                          NarrowTextFunction narrow);
