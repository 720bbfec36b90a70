// SPDX-License-Identifier: MIT
#pragma once

// The properties the fuzz targets prove on any input, and that the test suite checks on
// every seed and every input that once broke one.

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace talven::fuzz {

// A property that did not hold, with what broke it.
struct PropertyFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Any bytes read as TALVEN.CFG and written back with one field set: the reserved bytes and
// every field that was not set stay byte for byte, and no unchanged field blocks the save.
void RecordProperty(std::string_view data);
// The path display at any width keeps the last name, stays within two characters of the
// width unless only the name is left, and leaves a path that fits alone; the 40-byte
// display copy fits; the exact comparison is exact.
void PathProperty(std::string_view data);
// Every writer with any folders, names and settings: whole lines only, one line end each,
// as many lines as the drawings ask for, and "_RESUME " last; or a refusal with its words.
void ScriptProperty(std::string_view data);
// A script read and saved with nothing marked keeps every byte of every line.
void ViewerProperty(std::string_view data);
// Listing and renaming a folder of any names loses no file and replaces none, and lists
// every drawing a script can name, in the order of a sorted list.
void ListingProperty(std::string_view data);
// A save of any bytes over any file, failed at any call in any way: the file is its old
// bytes or its new ones (or, written in place, torn with what finishes it kept), and a save
// reported done wrote the new bytes.
void SaveProperty(std::string_view data);
// Any commands of talven-cli over a home with drawings: a known exit status, a failure that
// says why, a settings file of its size, no drawing lost and no temporary left.
void CliProperty(std::string_view data);
// Any script checked: each problem and line not checked names a line of the script, once,
// in order, and a problem's text stands on one line.
void CheckProperty(std::string_view data);

struct Target {
  const char* name;
  void (*check)(std::string_view data);
};
std::span<const Target> Targets();
inline void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

}  // namespace talven::fuzz
