/*
 * Loads the system folder's d3d9.dll once, keeps its Direct3DCreate9 export in function statics,
 * and creates an IDirect3D9 for callers, who Release it when done.
 */
#include "options/direct3d.h"

#include <windows.h>

#include <d3d9.h>

#include <cstdio>

#include "common/find_export.h"

typedef IDirect3D9*(WINAPI* Direct3DCreate9Fn)(UINT sdkVersion);

static Direct3DCreate9Fn FindDirect3DCreate9()
{
    static Direct3DCreate9Fn create = nullptr;
    static bool looked = false;
    if (looked)
        return create;
    // The flag is set before any attempt, so a failed load or a missing export is never retried;
    // every later call returns null at once.
    looked = true;

    // By full path: a d3d9.dll planted beside the launcher is never picked up.
    char systemFolder[MAX_PATH];
    UINT length = GetSystemDirectoryA(systemFolder, MAX_PATH);
    // Zero means failure, and a value of MAX_PATH or more is the size the buffer would have
    // needed, so the folder name did not fit.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "%s\\d3d9.dll", systemFolder);
    HMODULE library = LoadLibraryA(path);
    if (library)
        create = FindExport<Direct3DCreate9Fn>(library, "Direct3DCreate9");
    return create;
}

IDirect3D9* CreateDirect3D9()
{
    Direct3DCreate9Fn create = FindDirect3DCreate9();
    return create ? create(D3D_SDK_VERSION) : nullptr;
}
