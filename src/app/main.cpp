#include <cstdio>

// The dialogs are not built yet: say so plainly rather than start a window that
// does nothing.
int main() {
  std::puts(
      "TALVEN 1.0.0.1: the main window and its dialogs are not built yet.\n"
      "This build holds the core engine (settings file, drawing listing, release\n"
      "scripts) and its tests; see README.md.");
  return 0;
}
