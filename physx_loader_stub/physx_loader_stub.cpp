// A stand-in for the PhysX system software's loader library. The launcher only proves
// that a library of this name can be loaded and calls nothing in it, so loading is all
// this library has to allow.

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/)
{
    return TRUE;
}
