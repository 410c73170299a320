// The scale run: many supports with 3 advanced sections each, made through the module and read
// back through the support-definition extension, against building the same ports directly.
// Times: both halves in one process, in turns of one chunk of supports each. Memory: each half
// alone in a fresh child process of this program, so that its peak resident memory is its own; a
// child that makes no support gives the memory every process starts with.
#pragma once

namespace bench {

// Parses --scale=N (supports per half), --scale-runs=R (groups of chunks whose ratios give the
// spread) and, in a child, --scale-half=module|direct; prints the ratios of time and of memory
// per support, then the figures. Answers the exit code.
int RunScale(int argc, char** argv);

}  // namespace bench
