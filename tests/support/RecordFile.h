// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "core/config/ConfigRecord.h"
#include "TempDir.h"

namespace talven::test {

// Writes the record as a settings file over a zero image.
inline void StoreRecord(const std::filesystem::path& path, const ConfigRecord& record) {
  std::string image(kRecordSize, '\0');
  EncodeRecord(record, image);
  WriteBytes(path, image);
}

inline ConfigRecord LoadRecord(const std::filesystem::path& path) {
  return DecodeRecord(ReadBytes(path));
}

}  // namespace talven::test
