// What every fuzz target shares: the dictionary, the example profile derived
// into a fill record, a host that answers yes and stays silent, a fake clock
// so that the engine's waits cost nothing, and a scratch home on tmpfs.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/host.h"
#include "engine/core/cdata.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/main_data.h"
#include "engine/data/profile_json.h"
#include "engine/data/reg_read.h"
#include "engine/data/storage_paths.h"

namespace kakikomi::fuzzing {

class QuietHost : public Host {
 public:
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return true; }
  std::string ChooseSaveFile(const std::string&) override { return {}; }
  std::string ChooseOpenFile() override { return {}; }
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Fixture {
  Fixture() : clock({2026, 12, 10}), clock_scope(&clock), host_scope(&host) {
    // Files are replaced with fsync on every save; tmpfs keeps that cheap.
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/hakobune-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    root = pattern + "/";
    home = root + "home/";
    program = root + "program/";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(program);
    SetHakobuneHome(home);
    SetProgramFolder(program);

    dictionary = std::make_unique<CData>();
    CFormInputEng::ReadData(dictionary.get());
    profile = std::make_unique<CMainData>();
    std::string error;
    const std::string json = ReadWholeFile(HAKOBUNE_SOURCE_DIR "/examples/profile.json");
    if (!ReadProfileJson(json, profile.get(), &error)) std::abort();
    filled = std::make_unique<CData>(*dictionary);
    CRegRead::GetPrivateData(profile.get(), 0, filled.get());
    CRegRead::SetPrivateData(profile.get(), 0, filled.get());
    CRegRead::SetSetting(profile.get(), filled.get());
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // Empties the scratch home and program folder between inputs.
  void ClearStores() {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    std::filesystem::remove_all(program, ignored);
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(program);
  }

  FakeClock clock;
  ScopedClock clock_scope;
  QuietHost host;
  ScopedHost host_scope;
  std::string root, home, program;
  std::unique_ptr<CData> dictionary;   // the word tables only
  std::unique_ptr<CMainData> profile;  // the example profile in slot 0
  std::unique_ptr<CData> filled;       // the dictionary with the profile derived
};

inline Fixture& TheFixture() {
  static Fixture* fixture = new Fixture();  // lives until exit; never torn down mid-run
  return *fixture;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kakikomi::fuzzing
