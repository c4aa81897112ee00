# The product: 32-bit Windows. This machine cannot execute 32-bit code, so there is no
# emulator: the build is linked and inspected only.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
