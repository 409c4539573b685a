# The fuzz build: every library is compiled with the fuzzer's coverage instrumentation and the
# address and undefined-behaviour sanitizers; the fuzz targets link the fuzzer's own main.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
