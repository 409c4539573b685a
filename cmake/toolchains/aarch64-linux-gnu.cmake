# Cross build for arm64 with Debian's cross compiler (g++-aarch64-linux-gnu) and the arm64
# libraries of a multiarch installation (libpng-dev:arm64, libsdl2-dev:arm64). The tests run
# the programs in qemu-user, with the cross C library as the root of their dynamic loader.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake ...
# scripts/cross.sh arm64 builds and tests this way.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ORVAK_DEBIAN_ARCH arm64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
