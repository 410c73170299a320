// vyrhost: runs the module in the platform stand-in from the command line.
#include <iostream>

#include "HostCommandLine.h"

int main(int argc, char** argv) { return HostCommandLine::Main(argc, argv, std::cout, std::cerr); }
