// vyrhost: runs the module in the platform stand-in from the command line.
#include <malloc.h>

#include <iostream>

#include "HostCommandLine.h"

int main(int argc, char** argv)
{
    // The host makes and lets go of millions of small blocks (a parsed file, a description, the
    // session's objects): with glibc's fast bins, freeing them consolidates those bins over and
    // over, a quarter of the time of show and check. Without them, a freed block joins its
    // neighbours at once, and the thread caches still serve the small sizes.
    ::mallopt(M_MXFAST, 0);
    return HostCommandLine::Main(argc, argv, std::cout, std::cerr);
}
