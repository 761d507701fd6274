# The browser build (cmake --preset web): the same engine and game compiled by emscripten, with
# the libraries built from Debian's sources by scripts/build-web-deps.sh (run here, reused when
# built before) and found in its install prefix only.
set(BLADEROW_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix")
execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/build-web-deps.sh" RESULT_VARIABLE deps_status)
if(NOT deps_status EQUAL 0)
  message(FATAL_ERROR "scripts/build-web-deps.sh failed (status ${deps_status})")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${BLADEROW_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${BLADEROW_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${BLADEROW_WEB_DEPS}/lib/pkgconfig:${BLADEROW_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game reports faults by exception across the message bus; emscripten turns them off unless
# asked, at compile and at link time alike. WebAssembly's own exceptions, not emscripten's
# JavaScript emulation of them, which wraps every call that may throw in a call out to JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its standard library has coroutines only as <experimental/coroutine> (engine/routine/
# CoroutineSupport.h), which clang 14 takes with a warning about the future.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The DejaVu faces of the lettering ship inside the page's data, from Debian's font package.
set(BLADEROW_WEB_FONTS /usr/share/fonts/truetype/dejavu)
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS "${BLADEROW_WEB_FONTS}/${face}")
    message(FATAL_ERROR "${BLADEROW_WEB_FONTS}/${face} is missing: install fonts-dejavu-core")
  endif()
endforeach()
