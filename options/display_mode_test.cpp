// The display-mode test: proves a mode by creating a real Direct3D 9 device for it on a
// short-lived window of its own, then releases everything again.

#include <windows.h>

#include <d3d9.h>

#include "options/options.h"

static const char kTestWindowClass[] = "Hay there";
static const char kTestWindowTitle[] = "Hello!";

static bool FitsInsideDesktop(int width, int height)
{
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    return width < desktop.right - desktop.left && height < desktop.bottom - desktop.top;
}

static void RegisterTestWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kTestWindowClass;
    // Fails from the second test on: the class of the first registration serves, and it
    // stays registered until the process ends.
    RegisterClassA(&windowClass);
}

// The quality levels that both the back buffer's and the depth buffer's format offer for
// the multi-sample type; 0 when either check fails or offers none.
static DWORD SharedQualityLevels(IDirect3D9* direct3D, D3DMULTISAMPLE_TYPE type)
{
    DWORD colourLevels = 0;
    DWORD depthLevels = 0;
    HRESULT colour = direct3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8,
                                                          FALSE, type, &colourLevels);
    HRESULT depth = direct3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_D24S8,
                                                         FALSE, type, &depthLevels);
    if (FAILED(colour) || FAILED(depth))
        return 0;
    return colourLevels < depthLevels ? colourLevels : depthLevels;
}

static D3DPRESENT_PARAMETERS PresentParametersFor(IDirect3D9* direct3D, int width, int height,
                                                  int multiSampleType, bool fullScreen)
{
    D3DPRESENT_PARAMETERS present = {};
    present.BackBufferWidth = static_cast<UINT>(width);
    present.BackBufferHeight = static_cast<UINT>(height);
    present.BackBufferFormat = D3DFMT_A8R8G8B8;
    present.BackBufferCount = 0;
    // A type the adapter lacks is not a failed test: the device is tried without
    // multi-sampling instead. A check that reports no quality level counts as lacking it,
    // since there is no level to ask for.
    DWORD qualityLevels = SharedQualityLevels(direct3D, static_cast<D3DMULTISAMPLE_TYPE>(multiSampleType));
    if (qualityLevels > 0) {
        present.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(multiSampleType);
        present.MultiSampleQuality = qualityLevels - 1;
    } else {
        present.MultiSampleType = D3DMULTISAMPLE_NONE;
        present.MultiSampleQuality = 0;
    }
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present.hDeviceWindow = nullptr;  // the focus window serves
    present.Windowed = fullScreen ? FALSE : TRUE;
    present.EnableAutoDepthStencil = TRUE;
    present.AutoDepthStencilFormat = D3DFMT_D24S8;
    present.Flags = 0;
    present.FullScreen_RefreshRateInHz = 0;
    present.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return present;
}

bool Options::TestDisplayMode(int width, int height, int sampleType, bool fullScreenMode)
{
    // A window as large as the desktop cannot be shown whole, so it fails at once.
    if (!fullScreenMode && !FitsInsideDesktop(width, height))
        return false;

    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterTestWindowClass(instance);
    DWORD style = fullScreenMode ? (WS_POPUP | WS_VISIBLE) : (WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    HWND window = CreateWindowExA(0, kTestWindowClass, kTestWindowTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window)
        return false;

    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!direct3D) {
        DestroyWindow(window);
        return false;
    }

    D3DPRESENT_PARAMETERS present = PresentParametersFor(direct3D, width, height, sampleType, fullScreenMode);
    IDirect3DDevice9* device = nullptr;
    HRESULT created = direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                             D3DCREATE_HARDWARE_VERTEXPROCESSING, &present, &device);
    if (FAILED(created)) {
        created = direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &device);
    }

    if (device)
        device->Release();
    direct3D->Release();
    DestroyWindow(window);
    return SUCCEEDED(created);
}
