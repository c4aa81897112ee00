/*
 * Defines the three value tables that the settings and the options dialog share, and finds a row
 * by its exact name. One template search serves all three row types. Callers get back a row index
 * rather than a name or value, so the order of the rows decides what a stored index means.
 */
#include "options/value_tables.h"

#include <cstring>

const ResolutionEntry kResolutions[kResolutionCount] = {
    {800, 600, "800x600"},
    {1024, 768, "1024x768"},
    {1152, 720, "1152x720"},
    {1152, 864, "1152x864"},
    {1280, 720, "1280x720"},
    {1280, 960, "1280x960"},
    {1280, 1024, "1280x1024"},
    {1600, 1200, "1600x1200"},
    {1680, 1050, "1680x1050"},
    {1920, 1080, "1920x1080"},
    {1920, 1200, "1920x1200"},
    {1366, 768, "1366x768"},  // out of size order: settings files store the row index
};

const MultiSampleEntry kMultiSampleTypes[kMultiSampleTypeCount] = {
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}, {8, "8"}, {16, "16"},
};

const LanguageEntry kLanguages[kLanguageCount] = {
    {0, "Default OS"}, {1, "English"}, {2, "French"}, {3, "Italian"}, {4, "German"}, {5, "Spanish"},
};

// Scans in row order, so with duplicate names the lowest index wins. A rowCount of zero or less
// skips the loop and gives -1. Row only needs a name member, which is why one template fits all
// three entry types.
template <typename Row>
static int32_t FindRowByName(const Row* table, int32_t rowCount, const char* key)
{
    for (int32_t row = 0; row < rowCount; ++row) {
        if (std::strcmp(table[row].name, key) == 0)
            return row;
    }
    return -1;
}

int32_t FindNameInTripleTable(const ResolutionEntry* table, int32_t rowCount, const char* key)
{
    return FindRowByName(table, rowCount, key);
}

int32_t FindNameInPairTable(const MultiSampleEntry* table, int32_t rowCount, const char* key)
{
    return FindRowByName(table, rowCount, key);
}

int32_t FindNameInPairTable(const LanguageEntry* table, int32_t rowCount, const char* key)
{
    return FindRowByName(table, rowCount, key);
}
