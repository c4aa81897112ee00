#pragma once

// The window and module handle types, declared exactly as <windows.h> declares them
// (STRICT handles), so that the plain records the game-manager library reads can be
// declared, and their logic tested, without <windows.h>. Both headers may be included
// together.
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
