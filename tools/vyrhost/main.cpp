// vyrhost: runs the module in the platform stand-in from the command line.
#include <ostream>

#include <unistd.h>

#include "CheckedOutput.h"
#include "HostCommandLine.h"

int main(int argc, char** argv)
{
    CheckedOutput outBuffer(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1);
    CheckedOutput errBuffer(STDERR_FILENO, true);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    err.setf(std::ios::unitbuf);  // as std::cerr: each output reaches the descriptor at once
    const int status = HostCommandLine::Main(argc, argv, out, err);
    return CheckedOutput::Finish(status, outBuffer, errBuffer);
}
