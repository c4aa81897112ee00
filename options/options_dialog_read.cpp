// What the options dialog hands back on OK: its six controls copied into the record.

#include "options/options_dialog.h"

#include "resources/resource_ids.h"

namespace {

int32_t RowOfName(const ResolutionEntry* table, int32_t rowCount, const char* name)
{
    return FindNameInTripleTable(table, rowCount, name);
}

template <typename Row>
int32_t RowOfName(const Row* table, int32_t rowCount, const char* name)
{
    return FindNameInPairTable(table, rowCount, name);
}

// The record keeps a table's own names only: the list's row gives the table's name (not
// the text the list shows). A list without a row leaves the field as it is when that is
// one of the table's names; any other text (only a record damaged before the dialog
// opened holds one) gives way to the field's default, which is also what the settings
// file stores for it.
template <typename Row>
void ReadList(HWND dialog, int listId, const Row* table, int32_t rowCount, char (&field)[kOptionsFieldSize],
              const char (&defaultText)[kOptionsFieldSize])
{
    int32_t row = SelectedTableRow(dialog, listId, rowCount);
    if (row >= 0)
        WriteOptionText(field, table[row].name);
    else if (RowOfName(table, rowCount, field) < 0)
        WriteOptionText(field, defaultText);
}

void ReadBox(HWND dialog, int boxId, char (&field)[kOptionsFieldSize])
{
    if (GetDlgItem(dialog, boxId))
        WriteOptionText(field, SwitchText(IsDlgButtonChecked(dialog, boxId) == BST_CHECKED));
}

}  // namespace

int32_t SelectedTableRow(HWND dialog, int listId, int32_t rowCount)
{
    HWND list = GetDlgItem(dialog, listId);
    if (!list)
        return -1;
    LRESULT selection = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (selection < 0 || selection >= rowCount)
        return -1;
    return static_cast<int32_t>(selection);
}

void Options::ReadDialog()
{
    Options defaults;
    defaults.SetDefaults();
    ReadList(hDialog, IDC_OPTIONS_RESOLUTION, kResolutions, kResolutionCount, resolution, defaults.resolution);
    ReadList(hDialog, IDC_OPTIONS_MULTI_SAMPLE, kMultiSampleTypes, kMultiSampleTypeCount, multiSampleType,
             defaults.multiSampleType);
    ReadList(hDialog, IDC_OPTIONS_LANGUAGE, kLanguages, kLanguageCount, language, defaults.language);
    ReadBox(hDialog, IDC_OPTIONS_FULL_SCREEN, fullScreen);
    ReadBox(hDialog, IDC_OPTIONS_EAX, enableEax);
    ReadBox(hDialog, IDC_OPTIONS_SOFTWARE_MIXING, softwareMixing);
}
