// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/ConfigRecord.h"
#include "core/session/Session.h"
#include "platform/Platform.h"

namespace talven {

// What a holder tells when TALVEN.CFG cannot be read or written.
struct RecordTexts {
  std::string_view notRead = "TALVEN.CFG !opened. Check CSave14::ReadFile";
  std::string_view notWritten = "TALVEN.CFG !opened. Check CSave14::WriteFile";
  std::string_view caption = {};
};

// A short-lived holder of one copy of the record, read from and written to TALVEN.CFG.
class CSave14 : public ConfigRecord {
 public:
  explicit CSave14(const Session& session, RecordTexts texts = {});
  virtual ~CSave14() = default;

  // 1 after a successful read, 0 after the failure was shown.
  int ReadFile();
  // 1 after a successful write, 0 after the failure was shown; the file is then as it was.
  // A field that kept the value read is written back byte for byte, unchecked, and so
  // are any bytes the file holds past the record.
  int WriteFile();

 private:
  const Session& m_session;
  RecordTexts m_texts;
  std::string m_image;                 // the bytes last read, under the fields written back
  bool m_imageIsFile = false;          // the file holds m_image as it is (not made longer)
  std::optional<ConfigRecord> m_read;  // the fields as last read
};

// Holds TALVEN.CFG for one read-modify-write, so that runs at once lose no update:
// take it, read the record afresh, change it, write it.
class CConfigLock {
 public:
  explicit CConfigLock(const Session& session)
      : m_lock(LockAsTold(session.prompter, session.ConfigPath())) {}

  // Whether the wait for another run was given up: the step must stop (the prompter has
  // told the user).
  bool GaveUp() const { return m_lock.GaveUp(); }

 private:
  platform::FileLock m_lock;
};

// One read-modify-write under the lock: the change made to a fresh read, then written.
// 1 when written; 0 after the failure was shown.
int UpdateRecord(const Session& session, const std::function<void(ConfigRecord&)>& change,
                 RecordTexts texts = {});

// Replaces TALVEN.CFG with a record image. 1 when written; 0 after showing the given
// text when the file could not be opened, or the reason when writing failed part-way
// (the previous file is then whole).
int WriteConfigImage(const Session& session, const std::string& image,
                     const std::string& notOpenedText, const std::string& caption = {},
                     bool creating = false);

// The default folders, created under the home folder on the first start, in this order.
inline constexpr const char* kDefaultFolders[] = {"SCRIPTS",  "REL13DWG", "REL12DWG",
                                                  "REL14DWG", "ConvR14",  "Dwgfiles",
                                                  "DXFFILES", "A2KFILES", "NEWREL"};

// The record a first start writes for the given home folder (with its separator).
ConfigRecord FirstRunRecord(const std::string& homeFolder);

// The folder that holds TALVEN.CFG when no folder is given: the folder started in, but
// ~/TALVEN for a start from the desktop menu, or for a start in the user's own home folder
// when that holds no TALVEN.CFG, so that the nine default folders do not spread over it.
// Empty for the current folder. One rule for the dialogs, the command line and its
// completion.
std::string StartFolderPath(bool fromMenu);
// The same, with ~/TALVEN made when it is missing.
std::string StartFolder(bool fromMenu);

// Creates TALVEN.CFG with its defaults and folders when it is missing or empty, and
// records the home folder: the start folder given, or else the current folder. A run
// that starts at the same time and makes the file first wins: its record is kept.
// Saves that killed runs left unfinished are finished first, and the user is told.
// 1 when the file exists and opens, 0 after a failure message.
int EnsureConfiguration(Session& session, const std::string& startFolder = {});

}  // namespace talven
