# What the cross toolchain files share: libraries and headers come from the target's folders
# (the cross C library's, the multiarch ones under /usr, and ORVAK_CROSS_SYSROOT when set),
# programs that run during the build from this machine.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVAK_CROSS_SYSROOT)
set(CMAKE_FIND_ROOT_PATH /usr/${CMAKE_LIBRARY_ARCHITECTURE} /)
if(ORVAK_CROSS_SYSROOT)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${ORVAK_CROSS_SYSROOT})
    # The unpacked libraries are found by the dynamic loader in the emulator too.
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR
         -E LD_LIBRARY_PATH=${ORVAK_CROSS_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}:${ORVAK_CROSS_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    # The unpacked libraries' own dependencies are found there at link time.
    foreach(dir usr/lib lib)
        string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
               " -Wl,-rpath-link,${ORVAK_CROSS_SYSROOT}/${dir}/${CMAKE_LIBRARY_ARCHITECTURE}")
    endforeach()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config (which finds SDL2's flags) reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig)
