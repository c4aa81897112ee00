#pragma once

struct IDirect3D9;

// Direct3DCreate9 with the SDK version the launcher is built for. d3d9.dll is loaded from
// the system folder on the first call and kept: only the first-run choice and the options
// dialog's Test need it, so most starts of the launcher never load it. Null when the
// library or the object cannot be had.
IDirect3D9* CreateDirect3D9();
