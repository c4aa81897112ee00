# The product: 32-bit Windows. Its tests run under Wine's 32-bit loader where the machine
# executes 32-bit code (see tests/wine/wine-session).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
