// The first-run choice on this machine: the desktop, the default adapter's PCI ids and
// real display tests feed the choice of first_run_choice.cpp.

#include <windows.h>

#include <d3d9.h>

#include "options/direct3d.h"
#include "options/first_run_choice.h"
#include "options/options.h"

const AspectPresets* Options::GetDesktopAspectPresets()
{
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    return AspectPresetsForDesktop(desktop.right, desktop.bottom);
}

static bool TestModeOnRecord(void* record, int width, int height, int multiSampleType, bool fullScreen)
{
    return static_cast<Options*>(record)->TestDisplayMode(width, height, multiSampleType, fullScreen);
}

void Options::AutoDetect()
{
    IDirect3D9* direct3D = CreateDirect3D9();
    const AspectPresets* presets = GetDesktopAspectPresets();

    // Without a Direct3D object or an identifier the chip is unknown, and an unknown chip
    // gets the lowest tier, as a chip of any other vendor does.
    int tier = kLowestTier;
    D3DADAPTER_IDENTIFIER9 identifier = {};
    if (direct3D && SUCCEEDED(direct3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier)))
        tier = TierForAdapter(identifier.VendorId, identifier.DeviceId);

    FirstRunMode mode = ChooseFirstRunMode(*presets, tier, TestModeOnRecord, this);
    WriteOptionText(resolution, mode.resolution->name);
    WriteOptionText(multiSampleType, mode.multiSampleType->name);

    if (direct3D)
        direct3D->Release();
}
