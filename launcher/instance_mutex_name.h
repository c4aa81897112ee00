#pragma once

#include <cstddef>

// Size of the buffer that holds the single-instance mutex name, terminating zero included.
constexpr std::size_t kInstanceMutexNameSize = 256;

// The name of the single-instance mutex: "Global\" and baseName in the global object
// namespace, baseName alone otherwise. A name longer than the buffer allows (248
// characters with the prefix, 255 without) is cut to fit, so it still names one mutex
// the same way in every launcher. Returns false when it had to be cut.
bool BuildInstanceMutexName(const char* baseName, bool globalNamespace, char* name, std::size_t size);
