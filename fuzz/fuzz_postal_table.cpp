// Any bytes as the postal code table file: opening it and looking codes up
// never crashes or reads outside the file, and a table that refused itself
// answers nothing more.
#include <string>

#include "engine/data/postal_table.h"
#include "fuzz/fuzz_support.h"

using namespace kakikomi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Fixture& fixture = fuzzing::TheFixture();
  const std::string path = fixture.root + "postal.dat";
  fuzzing::WriteWholeFile(path, fuzzing::Bytes(data, size));
  const PostalTable table(path);
  for (const char* code : {"1000001", "1000000", "4520961", "4980000", "0600042", "0240341",
                           "5031266", "0000000", "9999999"}) {
    const size_t found = table.Lookup(code).size();
    if (found > 0 && !table.Usable()) std::abort();
  }
  if (!table.Usable() && !table.Lookup("1000001").empty()) std::abort();
  return 0;
}
