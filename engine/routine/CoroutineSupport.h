#pragma once

// The standard coroutine library. The browser build's standard library (emscripten 3.1.6) has
// it only as <experimental/coroutine>; its names are brought into std, where the compiler and
// our code look for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
