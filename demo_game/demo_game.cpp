// The demo game-manager library: our stand-in for the game. It opens the game's window
// (class and title "Tarnwick"), draws a turning triangle with Direct3D 9 in the display
// mode of the player's settings, and shows the start-up mode, the command text's
// arguments and the plug-ins it was given. Escape or closing the window ends the game
// with 0.

#include <windows.h>

#include <d3d9.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gamehost/command_line_args.h"
#include "gamehost/game_manager_api.h"
#include "launcher/launcher.h"
#include "localisation/text_ids.h"

namespace {

// Used as both the window class name and the window title; ReleaseGame unregisters the class by
// this same name.
const char kWindowName[] = "Tarnwick";

// The text panel: drawn once with GDI, shown as a texture over the scene.
constexpr int kPanelWidth = 512;
// CreatePanel's texture and GDI bitmap both use this size, and DrawFrame's quad covers exactly
// this many pixels, so texels map one to one onto the screen.
constexpr int kPanelHeight = 256;

// Kept twice in Game: the mode the settings asked for and the mode the device was really created
// with.
struct DisplayMode {
    int width;
    int height;
    bool fullScreen;
    int multiSampleType;
};

// All state shared by TarnwickInit, TarnwickRun and TarnwickShutdown; ReleaseGame returns every
// member but module to its initial value.
struct Game {
    HINSTANCE module = nullptr;
    HWND window = nullptr;
    IDirect3D9* direct3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* panel = nullptr;
    D3DPRESENT_PARAMETERS present = {};
    DisplayMode asked = {};
    DisplayMode used = {};
    std::string text;
};

Game g_game;

// The settings record holds the resolution as "WIDTHxHEIGHT", the switches as "true" and
// "false", and the multi-sample type as its number.
DisplayMode ModeFromOptions(const Options& options)
{
    // Used when the settings do not parse: "800x600" gives 800 by 600, while "800" (one field
    // read) or "0x600" (non-positive) keeps 1024 by 768.
    DisplayMode mode = {1024, 768, true, 0};
    int width = 0;
    int height = 0;
    if (std::sscanf(options.resolution, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        mode.width = width;
        mode.height = height;
    }
    mode.fullScreen = IsSwitchOn(options.fullScreen);
    // atoi gives 0 for text that is not a number; anything outside 0 to 16 also falls back to 0,
    // meaning no multi-sampling.
    mode.multiSampleType = std::atoi(options.multiSampleType);
    if (mode.multiSampleType < 0 || mode.multiSampleType > 16)
        mode.multiSampleType = 0;
    return mode;
}

const char* ModeName(StartupMode mode)
{
    switch (mode) {
    case StartupMode::None:
        return "none";
    case StartupMode::Depot:
        return "depot";
    case StartupMode::Scenario:
        return "scenario";
    case StartupMode::RichSave:
        return "rich save";
    }
    // Reached only for a value that matches none of the four enumerators.
    return "unknown";
}

void AppendLine(std::string& text, const char* format, ...)
{
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    // Output longer than 255 bytes is cut off, so callers bound each %s field with a precision.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    text += line;
    text += "\r\n";
}

std::string DescribeStart(const StartupParams& params, const PluginInfo* plugins, int32_t count)
{
    std::string text;
    AppendLine(text, "Tarnwick demo game");
    AppendLine(text, "Start-up mode: %d (%s)", static_cast<int>(params.startupMode), ModeName(params.startupMode));
    // params.args is dereferenced without a check, so the launcher must always supply the table.
    AppendLine(text, "Arguments: %u", static_cast<unsigned>(params.args->entries.size()));
    for (const auto& entry : params.args->entries)
        AppendLine(text, "    \"%.60s\" = \"%.60s\"", entry.first.c_str(), entry.second.c_str());
    AppendLine(text, "Plug-ins: %d", static_cast<int>(count));
    // Only the first four plug-ins are listed, although the count above shows them all.
    for (int32_t i = 0; i < count && i < 4; ++i)
        AppendLine(text, "    %.60s  %.60s", plugins[i].fileName, plugins[i].comments);
    return text;
}

void AppendDisplayLine(std::string& text, const DisplayMode& asked, const DisplayMode& used)
{
    AppendLine(text, "Display: %dx%d %s, multi-sample %d (settings: %dx%d %s, %d)", used.width, used.height,
               used.fullScreen ? "full screen" : "windowed", used.multiSampleType, asked.width, asked.height,
               asked.fullScreen ? "full screen" : "windowed", asked.multiSampleType);
    AppendLine(text, "Escape or closing the window returns to the launcher.");
}

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        // DefWindowProcA answers WM_CLOSE by destroying the window, whose WM_DESTROY then posts
        // the quit that ends TarnwickRun's loop.
        if (wParam == VK_ESCAPE)
            PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        // Only the game's own window ends the game, not a discarded attempt.
        if (window == g_game.window)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterGameWindowClass()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = GameWindowProc;
    windowClass.hInstance = g_game.module;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kWindowName;
    // A class left registered by an earlier registration counts as success.
    return RegisterClassA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// A window of the mode's size: a bare popup for full screen, a framed window otherwise.
bool CreateGameWindow(const DisplayMode& mode)
{
    DWORD style = mode.fullScreen ? WS_POPUP : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame = {0, 0, mode.width, mode.height};
    // Grows the rectangle by the frame, so that the client area, not the outer window, has the
    // mode's size; a bare popup has no frame and keeps it.
    AdjustWindowRect(&frame, style, FALSE);
    int x = mode.fullScreen ? 0 : CW_USEDEFAULT;
    int y = mode.fullScreen ? 0 : CW_USEDEFAULT;
    g_game.window = CreateWindowA(kWindowName, kWindowName, style, x, y, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, g_game.module, nullptr);
    return g_game.window != nullptr;
}

bool CreateDevice(const DisplayMode& mode)
{
    D3DPRESENT_PARAMETERS present = {};
    present.BackBufferWidth = mode.width;
    present.BackBufferHeight = mode.height;
    // A windowed device takes the desktop's current format; full screen needs an explicit one.
    present.BackBufferFormat = mode.fullScreen ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
    present.BackBufferCount = 1;
    present.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(mode.multiSampleType);
    present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present.hDeviceWindow = g_game.window;
    present.Windowed = mode.fullScreen ? FALSE : TRUE;
    present.EnableAutoDepthStencil = TRUE;
    present.AutoDepthStencilFormat = D3DFMT_D24S8;
    present.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    // Software vertex processing is enough here, since every vertex drawn is already in screen
    // pixels.
    HRESULT created = g_game.direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, g_game.window,
                                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &g_game.device);
    if (FAILED(created))
        return false;
    // Stored for PresentFrame's Reset, and the mode actually obtained is what DrawFrame sizes the
    // scene by and AppendDisplayLine reports.
    g_game.present = present;
    g_game.used = mode;
    return true;
}

// The player's mode first; when the machine cannot give it, the same size in a window,
// then without multi-sampling, so that the demo always shows something.
bool CreateDeviceForSettings(const DisplayMode& asked)
{
    DisplayMode windowed = asked;
    windowed.fullScreen = false;
    DisplayMode plain = windowed;
    plain.multiSampleType = 0;
    // For example full screen 1920x1080 with type 4 is tried as asked, then windowed with type 4,
    // then windowed with 0; asked modes already windowed and plain repeat the same try.
    const DisplayMode tries[] = {asked, windowed, plain};
    for (const DisplayMode& mode : tries) {
        // A window that cannot even be created ends all tries at once.
        if (!CreateGameWindow(mode))
            return false;
        if (CreateDevice(mode))
            return true;
        // A failed full-screen attempt may have restyled the window: start afresh.
        HWND discarded = g_game.window;
        // Cleared before DestroyWindow so that the discarded window's WM_DESTROY does not post a
        // quit.
        g_game.window = nullptr;
        DestroyWindow(discarded);
    }
    return false;
}

// White text on a transparent panel: the text's brightness becomes the alpha.
bool CreatePanel(const std::string& text)
{
    if (FAILED(g_game.device->CreateTexture(kPanelWidth, kPanelHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                            &g_game.panel, nullptr)))
        return false;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kPanelWidth;
    info.bmiHeader.biHeight = -kPanelHeight;  // top-down, as the texture's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        return false;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    RECT area = {8, 8, kPanelWidth - 8, kPanelHeight - 8};
    // Black pixels become alpha 0, so everything but the text is fully transparent.
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawTextA(dc, text.c_str(), -1, &area, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_WORDBREAK);
    // Makes sure GDI has finished writing into the bitmap's bits before they are read below.
    GdiFlush();

    D3DLOCKED_RECT locked;
    bool filled = SUCCEEDED(g_game.panel->LockRect(0, &locked, nullptr, 0));
    if (filled) {
        for (int y = 0; y < kPanelHeight; ++y) {
            // The bitmap's rows are exactly kPanelWidth pixels apart, while the texture's rows are
            // locked.Pitch bytes apart, which may be wider.
            const uint32_t* source = static_cast<const uint32_t*>(bits) + y * kPanelWidth;
            uint32_t* target = reinterpret_cast<uint32_t*>(static_cast<char*>(locked.pBits) + y * locked.Pitch);
            for (int x = 0; x < kPanelWidth; ++x) {
                // The text is white on black, so its blue byte stands for its brightness: an
                // anti-aliased pixel 0x808080 becomes 0x80FFFFFF, half-transparent white.
                uint32_t brightness = source[x] & 0xFF;
                target[x] = (brightness << 24) | 0x00FFFFFF;
            }
        }
        g_game.panel->UnlockRect(0);
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // A failed lock still leaves the texture in g_game.panel, so DrawFrame draws it even when
    // false is returned.
    return filled;
}

struct ColouredVertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
};
// Pre-transformed vertices: positions are given in screen pixels, so no matrices are set.
constexpr DWORD kColouredVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

struct PanelVertex {
    float x, y, z, rhw;
    float u, v;
};
constexpr DWORD kPanelVertexFormat = D3DFVF_XYZRHW | D3DFVF_TEX1;

void DrawFrame(float seconds)
{
    IDirect3DDevice9* device = g_game.device;
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(16, 32, 64), 1.0f, 0);
    if (FAILED(device->BeginScene()))
        return;

    float width = static_cast<float>(g_game.used.width);
    float height = static_cast<float>(g_game.used.height);
    float centreX = width * 0.5f;
    float centreY = height * 0.55f;
    // At 1024x768 the radius is 230.4 pixels around (512, 422.4).
    float radius = (width < height ? width : height) * 0.3f;
    const D3DCOLOR colours[3] = {D3DCOLOR_XRGB(230, 80, 60), D3DCOLOR_XRGB(80, 200, 90), D3DCOLOR_XRGB(70, 110, 230)};
    ColouredVertex triangle[3];
    for (int i = 0; i < 3; ++i) {
        // Vertices sit 2π/3 apart, and the elapsed seconds used as the angle turn the triangle one
        // radian per second.
        float angle = seconds + static_cast<float>(i) * 2.0943951f;
        triangle[i] = {centreX + radius * std::cos(angle), centreY + radius * std::sin(angle), 0.5f, 1.0f, colours[i]};
    }
    device->SetTexture(0, nullptr);
    // Resets the blending the panel turned on in the previous frame, so the triangle is drawn
    // opaque and untextured.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(kColouredVertexFormat);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof triangle[0]);

    if (g_game.panel) {
        // The half-pixel shift lines texel centres up with pixel centres under Direct3D 9's
        // rasterisation rules.
        const float left = 16.0f - 0.5f;
        const float top = 16.0f - 0.5f;
        const float right = left + kPanelWidth;
        const float bottom = top + kPanelHeight;
        PanelVertex quad[4] = {
            {left, top, 0.0f, 1.0f, 0.0f, 0.0f},
            {right, top, 0.0f, 1.0f, 1.0f, 0.0f},
            {left, bottom, 0.0f, 1.0f, 0.0f, 1.0f},
            {right, bottom, 0.0f, 1.0f, 1.0f, 1.0f},
        };
        device->SetTexture(0, g_game.panel);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetFVF(kPanelVertexFormat);
        // Four vertices in the order top-left, top-right, bottom-left, bottom-right make two
        // triangles as a strip.
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
    }
    device->EndScene();
}

// A full-screen device is lost while the player is in another program; it comes back
// with a reset (the panel lives in the managed pool and survives it).
void PresentFrame()
{
    // Only a lost device is handled; every other result of Present is ignored.
    if (g_game.device->Present(nullptr, nullptr, nullptr, nullptr) != D3DERR_DEVICELOST)
        return;
    Sleep(50);
    // While the device is still lost, nothing is reset and the next frame tries again.
    if (g_game.device->TestCooperativeLevel() == D3DERR_DEVICENOTRESET)
        g_game.device->Reset(&g_game.present);
}

// Releases the panel and device before the Direct3D object that created them.
void ReleaseGame()
{
    if (g_game.panel)
        g_game.panel->Release();
    if (g_game.device)
        g_game.device->Release();
    if (g_game.direct3d)
        g_game.direct3d->Release();
    // The window may already be gone, destroyed by the WM_CLOSE handling during TarnwickRun.
    if (g_game.window && IsWindow(g_game.window))
        DestroyWindow(g_game.window);
    UnregisterClassA(kWindowName, g_game.module);
    HINSTANCE module = g_game.module;
    // module is kept because DllMain sets it only once, at attach, and a later TarnwickInit in the
    // same process needs it to register the class again.
    g_game = Game();
    g_game.module = module;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_game.module = module;
    return TRUE;
}

extern "C" int32_t __cdecl TarnwickInit(StartupParams* params, const PluginInfo* plugins, int32_t count)
{
    g_game.asked = ModeFromOptions(params->launcher->options);
    g_game.text = DescribeStart(*params, plugins, count);
    g_game.direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    // Any part that did succeed before a failure is undone by ReleaseGame.
    if (!g_game.direct3d || !RegisterGameWindowClass() || !CreateDeviceForSettings(g_game.asked)) {
        ReleaseGame();
        return kTextDisplayTestFailed;
    }
    // Appended only after a device exists, so the line shows the mode really used next to the one
    // asked for.
    AppendDisplayLine(g_game.text, g_game.asked, g_game.used);
    // A panel that cannot be made is not fatal: the result is ignored and the game runs without
    // text.
    CreatePanel(g_game.text);
    return 0;
}

extern "C" int32_t __cdecl TarnwickRun(StartupParams* /*params*/)
{
    // The window is created hidden in TarnwickInit and shown only once the game runs.
    ShowWindow(g_game.window, SW_SHOWNORMAL);
    SetForegroundWindow(g_game.window);
    DWORD start = GetTickCount();
    MSG message = {};
    for (;;) {
        // All pending messages are handled before each frame is drawn.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                break;
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        // While minimised nothing is drawn; WaitMessage blocks until the next message arrives.
        if (IsIconic(g_game.window)) {
            WaitMessage();
            continue;
        }
        // Unsigned subtraction of the DWORD tick counts still gives the right elapsed time across
        // a wrap of GetTickCount.
        DrawFrame(static_cast<float>(GetTickCount() - start) / 1000.0f);
        PresentFrame();
    }
    ReleaseGame();
    return 0;
}

extern "C" void __cdecl TarnwickShutdown(StartupParams* /*params*/)
{
    // After TarnwickRun has already released everything, every pointer here is null and only
    // UnregisterClassA runs again.
    ReleaseGame();
}
