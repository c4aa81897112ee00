#pragma once

#include <cstddef>
#include <cstdint>

// Reads size bytes at offset of a file into buffer; false when they cannot all be read.
typedef bool (*ReadAtFunction)(void* file, uint64_t offset, void* buffer, std::size_t size);

// Where a Windows program file (PE32 or PE32+) keeps its version block: the data of the
// resource of type RT_VERSION (16) and id VS_VERSION_INFO (1), first language. The file
// is read as untrusted data through read: every offset and count it holds is checked
// against what can be read, and the walk reads a bounded amount whatever the file says.
// Returns false for a file that is not such a program or has no version block; true with
// a range that lies wholly within what read can read.
bool FindVersionResource(ReadAtFunction read, void* file, uint64_t* offset, uint32_t* size);
