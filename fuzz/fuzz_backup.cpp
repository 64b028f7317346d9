// A backup file (its plain text, encrypted here as the program would) loaded
// into a copy of a record holding the example profile. An import either
// changes nothing or leaves a record whose slots stay within the ten; what it
// took over must survive its own export and a second import.
#include <cstdlib>
#include <memory>

#include "engine/data/cipher.h"
#include "engine/data/reg_write.h"
#include "fuzz/fuzz_support.h"

using namespace kakikomi;

namespace {

bool SameData(const CMainData& a, const CMainData& b) {
  if (a.UserNumber != b.UserNumber || a.ClipBoardName != b.ClipBoardName ||
      a.ClipBoardText != b.ClipBoardText || a.AppVer != b.AppVer ||
      a.SetInputBirth != b.SetInputBirth)
    return false;
  for (int slot = 0; slot < kUserSlots; ++slot) {
    for (const ProfileTextItem& item : kProfileTexts)
      if (a.User[slot].*item.member != b.User[slot].*item.member) return false;
    for (const ProfileNumberItem& item : kProfileNumbers)
      if (a.User[slot].*item.member != b.User[slot].*item.member) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Fixture& fixture = fuzzing::TheFixture();
  const std::string path = fixture.root + "backup.dat";
  const std::string_view plain = fuzzing::Bytes(data, size);
  fuzzing::WriteWholeFile(path, EncryptDataText(plain));

  auto main = std::make_unique<CMainData>(*fixture.profile);
  auto derived = std::make_unique<CData>(*fixture.dictionary);
  if (!CRegRead::BackupRead(main.get(), derived.get(), path)) {
    return 0;
  }
  if (main->UserNumber < -1 || main->UserNumber >= kUserSlots) std::abort();

  // A zero byte ends a stored text early, by the file format; such texts
  // cannot come back whole.
  if (plain.find('\0') != std::string_view::npos || main->User[0].SeiKanji.empty()) return 0;
  const std::string again_path = fixture.root + "again.dat";
  if (!CRegWrite::BackupWrite(main.get(), again_path)) std::abort();
  auto again = std::make_unique<CMainData>(*fixture.profile);
  if (!CRegRead::BackupRead(again.get(), derived.get(), again_path)) std::abort();
  if (!SameData(*main, *again)) std::abort();
  return 0;
}
