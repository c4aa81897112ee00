# The same sources for 64-bit Windows, so that they can run under Wine 64 on this machine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Tests named by target run under Wine, in the session (prefix, Xvfb, wineserver) that
# tests/wine/wine-session starts for the test run.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-session;exec)
