# Builds every program the way Debian builds its own packages (dpkg-buildflags with
# hardening=+all): position-independent executables, the strong stack protector, a read-only
# relocation table bound at start (full RELRO) and, where the compiler optimises, the C library's
# checked string and memory functions (_FORTIFY_SOURCE=2).
#
# The checked functions are left out of sanitizer and fuzz builds: AddressSanitizer watches the
# plain functions, and the checked ones would both hide calls from it and report the same
# faults less exactly. The page is WebAssembly, which has none of these.
if(EMSCRIPTEN)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(NOT ORVAK_SANITIZE AND NOT ORVAK_FUZZ)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
