// A settings file through the whole start-up load: the values read, the data
// folder chosen, the migrations of older versions run (moving an example
// profile out of the program folder), and a save and a second load after.
#include <cstdlib>
#include <memory>

#include "engine/data/cipher.h"
#include "engine/data/records.h"
#include "engine/data/reg_write.h"
#include "fuzz/fuzz_support.h"

using namespace kakikomi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Fixture& fixture = fuzzing::TheFixture();
  fixture.ClearStores();
  std::filesystem::create_directories(fixture.home + "HOSHIZORA/Hakobune2.0");
  fuzzing::WriteWholeFile(RegistryFilePath(), fuzzing::Bytes(data, size));
  // The example profile where this version keeps it and where versions
  // before 2.3 kept it, so that whichever folder the settings choose holds it.
  const std::string profile =
      EncryptDataText(BuildRecords(ProfileRecordValues(fixture.profile->User[0])));
  std::filesystem::create_directories(DataFolder());
  fuzzing::WriteWholeFile(DataFolder() + "reg_1.dat", profile);
  fuzzing::WriteWholeFile(fixture.program + "reg_1.dat", profile);

  auto main = std::make_unique<CMainData>();
  auto derived = std::make_unique<CData>(*fixture.dictionary);
  CRegRead::GetRegData(main.get(), derived.get(), RegLoad::kMigrate);
  // The profile is found and selected whatever the settings said, and a
  // save and the next start keep it.
  if (main->UserNumber != 0 || main->UserNum != 0) std::abort();
  CRegWrite::SetRegData(main.get(), derived.get());
  CRegRead::GetRegData(main.get(), derived.get(), RegLoad::kMigrate);
  if (main->UserNumber != 0 || main->User[0].SeiKanji != fixture.profile->User[0].SeiKanji)
    std::abort();
  return 0;
}
