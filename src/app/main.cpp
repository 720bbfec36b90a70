#include <cstdio>

// The dialogs are not built yet: say so plainly rather than start a window that
// does nothing.
int main() {
  std::puts(
      "TALVEN 1.0.0.1: the main window and its dialogs are not built yet.\n"
      "Release scripts can be written with talven-cli, beside this program\n"
      "(talven-cli --help tells how).");
  return 0;
}
