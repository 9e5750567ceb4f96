# The browser build: included by CMakeLists.txt under emscripten, configured by scripts/web.sh
# with the libraries it built for WebAssembly. Every object is built for WebAssembly threads
# (the device's threads are the browser's workers) and with the SSE2 forms over 128-bit SIMD,
# so that the engine's wide loops are the same code as on x86-64.
add_compile_options(-pthread -msimd128 -msse2 -fexceptions)
add_link_options(-pthread -msimd128 -fexceptions)

# swipelist_web_program_options(target): what a program linked with the device's main needs
# to run in a page (given to the targets that link it).
#  - its main on a worker of its own, so that the page's thread never blocks and keeps
#    presenting frames and taking input while the program waits;
#  - workers made before the program starts for its first threads (more are made as needed);
#  - the runtime ended when the program ends, so that the page hears of its exit code;
#  - a fixed memory: growing a shared memory makes every view of it stale for the page;
#  - nothing of the program's below 64 KiB, where the system keeps no valid address: a
#    pointer there is a resource or class number (MAKEINTRESOURCE, IS_INTRESOURCE).
function(swipelist_web_program_options target)
  target_link_options(${target} INTERFACE
    -sPROXY_TO_PTHREAD=1 -sPTHREAD_POOL_SIZE=8 -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=256MB
    -sGLOBAL_BASE=65536
    -sENVIRONMENT=web,worker -sEXPORTED_RUNTIME_METHODS=FS)
endfunction()
