#include "gamehost/plugin_list.h"

#include <cstdlib>
#include <cstring>

bool PluginList::Append(const PluginInfo& record)
{
    if (last == endOfStorage) {
        std::size_t count = Count();
        std::size_t capacity = count == 0 ? 4 : count * 2;
        void* storage = std::realloc(first, capacity * sizeof(PluginInfo));
        if (!storage)
            return false;
        first = static_cast<PluginInfo*>(storage);
        last = first + count;
        endOfStorage = first + capacity;
    }
    std::memcpy(last, &record, sizeof(PluginInfo));
    ++last;
    return true;
}

std::size_t PluginList::Count() const
{
    return first ? static_cast<std::size_t>(last - first) : 0;
}

void PluginList::Release()
{
    std::free(first);
    first = last = endOfStorage = nullptr;
}
