#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return talven::cli::RunCli(args, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // A file too large for this machine's memory; nothing was written.
    std::cerr << "talven-cli: out of memory: the file is too large to be read here. Nothing was "
                 "written.\n";
    return talven::cli::kExitFailure;
  }
}
