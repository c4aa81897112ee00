// The display-mode test: proves a mode by creating a real Direct3D 9 device for it on a
// short-lived window of its own, then releases everything again.

#include <windows.h>

#include <d3d9.h>

#include "options/direct3d.h"
#include "options/multi_sample_request.h"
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

// Asks the adapter about the multi-sample type for both the back buffer's and the depth
// buffer's format; the windowed argument is FALSE for either kind of mode.
static MultiSampleRequest CheckedMultiSampleRequest(IDirect3D9* direct3D, int type)
{
    DWORD colourLevels = 0;
    DWORD depthLevels = 0;
    D3DMULTISAMPLE_TYPE asked = static_cast<D3DMULTISAMPLE_TYPE>(type);
    HRESULT colour = direct3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8,
                                                          FALSE, asked, &colourLevels);
    HRESULT depth = direct3D->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_D24S8,
                                                         FALSE, asked, &depthLevels);
    return MultiSampleRequestFor(type, SUCCEEDED(colour), colourLevels, SUCCEEDED(depth), depthLevels);
}

static D3DPRESENT_PARAMETERS PresentParametersFor(int width, int height, const MultiSampleRequest& multiSample,
                                                  bool fullScreen)
{
    D3DPRESENT_PARAMETERS present = {};
    present.BackBufferWidth = static_cast<UINT>(width);
    present.BackBufferHeight = static_cast<UINT>(height);
    present.BackBufferFormat = D3DFMT_A8R8G8B8;
    present.BackBufferCount = 0;
    present.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(multiSample.type);
    present.MultiSampleQuality = multiSample.quality;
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

    IDirect3D9* direct3D = CreateDirect3D9();
    if (!direct3D) {
        DestroyWindow(window);
        return false;
    }

    D3DPRESENT_PARAMETERS present =
        PresentParametersFor(width, height, CheckedMultiSampleRequest(direct3D, sampleType), fullScreenMode);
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
