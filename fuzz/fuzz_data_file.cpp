// The plain text of a profile or clipboard file (as it is after the cipher)
// through the record reader and the derivation of every fill value. A
// profile read from any text must come back unchanged through a save and a
// new read; the cipher must decrypt what it encrypted.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/data/cipher.h"
#include "engine/data/records.h"
#include "fuzz/fuzz_support.h"

using namespace kakikomi;

namespace {

bool SameProfile(const UserProfile& a, const UserProfile& b) {
  for (const ProfileTextItem& item : kProfileTexts)
    if (a.*item.member != b.*item.member) return false;
  for (const ProfileNumberItem& item : kProfileNumbers)
    if (a.*item.member != b.*item.member) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Fixture& fixture = fuzzing::TheFixture();
  const std::string_view text = fuzzing::Bytes(data, size);

  auto main = std::make_unique<CMainData>();
  ApplyProfileRecords(text, &main->User[0]);
  ApplyClipBoardRecords(text, main.get());
  main->UserNumber = 0;
  auto derived = std::make_unique<CData>(*fixture.dictionary);
  CRegRead::GetPrivateData(main.get(), 0, derived.get());
  CRegRead::SetPrivateData(main.get(), 0, derived.get());

  UserProfile again;
  ApplyProfileRecords(BuildRecords(ProfileRecordValues(main->User[0])), &again);
  if (!SameProfile(main->User[0], again)) std::abort();

  // What a stored file decrypts to; plain texts without zero bytes survive.
  if (text.find('\0') == std::string_view::npos && DecryptDataFile(EncryptDataText(text)) != text)
    std::abort();
  DecryptDataFile(text);
  return 0;
}
