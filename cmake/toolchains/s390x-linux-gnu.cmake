# Cross build for s390x, a big-endian 64-bit processor, with Debian's cross compiler
# (g++-s390x-linux-gnu). Debian's s390x libraries cannot be installed beside this machine's
# own when their versions differ, so scripts/cross.sh unpacks them into a folder of their own,
# ORVAK_CROSS_SYSROOT, which the build searches and the emulated programs load from.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x-linux-gnu.cmake
#         -DORVAK_CROSS_SYSROOT=DIR ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ORVAK_DEBIAN_ARCH s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
