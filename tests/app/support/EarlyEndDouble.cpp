// A stand-in for the program that ends before it shows any window, as a program
// does that cannot reach its display: with exit status 1, or aborted when
// VELTARON_DOUBLE_ENDING is "abort". The window tests run against it must fail
// at once and say how it ended.

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main()
{
    std::fputs("early-end double: ending before any window\n", stderr);
    const char* ending = std::getenv("VELTARON_DOUBLE_ENDING");
    if (ending && std::strcmp(ending, "abort") == 0)
        std::abort();
    return 1;
}
