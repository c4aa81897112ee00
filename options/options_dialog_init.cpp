// The options dialog as it opens: placed, labelled and filled from the record.

#include "options/options_dialog.h"

#include "localisation/language_mapping.h"
#include "localisation/localisation.h"
#include "localisation/text_ids.h"
#include "resources/resource_ids.h"

namespace {

struct ControlLabel {
    int controlId;
    int textId;
};

// In the order the texts are fetched. A template may lack some of these controls
// (dialog 106 has none of the six between the full-screen box and the multi-sample
// label); their texts are then not fetched at all.
const ControlLabel kControlLabels[] = {
    {IDOK, kTextOk},
    {IDCANCEL, kTextCancel},
    {IDC_OPTIONS_TEST, kTextTest},
    {IDC_OPTIONS_DISPLAY_GROUP, kTextDisplayGroup},
    {IDC_OPTIONS_RESOLUTION_LABEL, kTextResolutionLabel},
    {IDC_OPTIONS_FULL_SCREEN, kTextFullScreen},
    {IDC_OPTIONS_PROCEDURAL_FLORA, kTextProceduralFlora},
    {IDC_OPTIONS_BLOOM, kTextBloom},
    {IDC_OPTIONS_SOFT_FOCUS, kTextSoftFocus},
    {IDC_OPTIONS_STENCIL_SHADOWS, kTextStencilShadows},
    {IDC_OPTIONS_SHADOW_DETAIL, kTextShadowDetail},
    {IDC_OPTIONS_TEXTURE_DETAIL, kTextTextureDetail},
    {IDC_OPTIONS_MULTI_SAMPLE_LABEL, kTextMultiSampleLabel},
    {IDC_OPTIONS_AUDIO_GROUP, kTextAudioGroup},
    {IDC_OPTIONS_EAX, kTextEnableEax},
    {IDC_OPTIONS_SOFTWARE_MIXING, kTextSoftwareMixing},
    {IDC_OPTIONS_LANGUAGE_GROUP, kTextLanguageGroup},
};

// Halves the room the owner has around the dialog on either side. A dialog larger than
// its owner gets negative halves and stands left of or above the owner's corner.
void CentreOnOwner(HWND dialog)
{
    HWND owner = GetParent(dialog);
    if (!owner)
        owner = GetDesktopWindow();
    RECT ownerRect;
    RECT dialogRect;
    RECT room;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(dialog, &dialogRect);
    CopyRect(&room, &ownerRect);
    // right and bottom become sizes, then what the owner has to spare.
    OffsetRect(&dialogRect, -dialogRect.left, -dialogRect.top);
    OffsetRect(&room, -room.left, -room.top);
    OffsetRect(&room, -dialogRect.right, -dialogRect.bottom);
    SetWindowPos(dialog, HWND_TOP, ownerRect.left + room.right / 2, ownerRect.top + room.bottom / 2, 0, 0,
                 SWP_NOSIZE);
}

void LabelControls(HWND dialog)
{
    SetWindowTextW(dialog, Localisation::GetStringById(kTextOptions));
    for (const ControlLabel& label : kControlLabels) {
        HWND control = GetDlgItem(dialog, label.controlId);
        if (control)
            SetWindowTextW(control, Localisation::GetStringById(label.textId));
    }
}

// Resolutions and multi-sample types are shown by their table names as they stand.
template <typename Row>
void FillNameCombo(HWND dialog, int listId, const Row* table, int32_t rowCount, int32_t selectedRow)
{
    HWND list = GetDlgItem(dialog, listId);
    if (!list)
        return;
    for (int32_t row = 0; row < rowCount; ++row)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table[row].name));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selectedRow), 0);
}

void CheckFromSwitch(HWND dialog, int boxId, const char (&field)[kOptionsFieldSize])
{
    CheckDlgButton(dialog, boxId, IsSwitchOn(field) ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

void FillLanguageCombo(HWND list, const LanguageEntry* table, int32_t rowCount, int32_t selectedRow)
{
    if (!list)
        return;
    for (int32_t row = 0; row < rowCount; ++row) {
        char key[kLanguageKeySize];
        BuildLanguageKey(table[row].name, key, sizeof key);
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Localisation::GetStringByStr(key)));
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selectedRow), 0);
}

void InitOptionsDialog(HWND dialog, Options& options)
{
    CentreOnOwner(dialog);
    options.hDialog = dialog;
    LabelControls(dialog);

    // A name that its table lacks finds no row (-1): that list opens without a selection.
    FillNameCombo(dialog, IDC_OPTIONS_RESOLUTION, kResolutions, kResolutionCount,
                  FindNameInTripleTable(kResolutions, kResolutionCount, options.resolution));
    FillNameCombo(dialog, IDC_OPTIONS_MULTI_SAMPLE, kMultiSampleTypes, kMultiSampleTypeCount,
                  FindNameInPairTable(kMultiSampleTypes, kMultiSampleTypeCount, options.multiSampleType));
    FillLanguageCombo(GetDlgItem(dialog, IDC_OPTIONS_LANGUAGE), kLanguages, kLanguageCount,
                      FindNameInPairTable(kLanguages, kLanguageCount, options.language));

    CheckFromSwitch(dialog, IDC_OPTIONS_FULL_SCREEN, options.fullScreen);
    CheckFromSwitch(dialog, IDC_OPTIONS_EAX, options.enableEax);
    CheckFromSwitch(dialog, IDC_OPTIONS_SOFTWARE_MIXING, options.softwareMixing);
}
