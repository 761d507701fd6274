// Run-time defaults for every program of the sanitizer build.
//
// intercept_tls_get_addr=0: LeakSanitizer's scan of dynamically allocated thread-local blocks
// guesses the C library's block layout from an address and, for some binaries, guesses wrong and
// crashes in its tracer at exit ("Tracer caught signal 11"), after every test has passed. Which
// binary it hits depends only on its memory layout. Static thread-local storage, stacks and the
// heap are still scanned.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
