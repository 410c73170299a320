// The scale run: many supports with 3 advanced sections each, made through the module and read
// back through the support-definition extension, against building the same ports directly. Each
// half runs in a fresh child process of this program, so that its peak resident memory is its
// own; a child that makes no support gives the memory every process starts with.
#pragma once

namespace bench {

// Parses --scale=N, --scale-runs=R and, in a child, --scale-half=module|direct; prints the ratios
// of time and of memory per support, then the figures of every run. Answers the exit code.
int RunScale(int argc, char** argv);

}  // namespace bench
