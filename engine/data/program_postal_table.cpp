/*
 * Keeps one PostalTable for the whole process, created at the first call and guarded by a mutex.
 * Both the table and the mutex are function-local statics, so they exist from their first use.
 * SetProgramPostalTablePath replaces the table or clears it, and a cleared table is reopened from
 * the default path on the next lookup.
 */
#include "engine/data/program_postal_table.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/data/reg_read.h"

namespace kakikomi {
namespace {

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<PostalTable>& Table() {
  static std::unique_ptr<PostalTable> table;
  return table;
}

}  // namespace

std::string PostalTablePath(const std::string& program_folder) {
  return (std::filesystem::path(program_folder) / ".." / "share" / "hakobune" / "postal.dat")
      .lexically_normal()
      .string();
}

const PostalTable& ProgramPostalTable() {
  std::lock_guard<std::mutex> lock(TableMutex());
  if (!Table()) Table() = std::make_unique<PostalTable>(PostalTablePath(CRegRead::GetAppPath()));
  return *Table();
}

void SetProgramPostalTablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(TableMutex());
  // The old table is destroyed here, so any reference returned earlier no longer refers to a live
  // table.
  Table() = path.empty() ? nullptr : std::make_unique<PostalTable>(path);
}

}  // namespace kakikomi
