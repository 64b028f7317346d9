// The postal code table the running program uses: share/hakobune/postal.dat
// beside the program's folder, where the package installs it and the build
// makes it (bin/../share/hakobune/postal.dat in both).
#pragma once

#include <string>

#include "engine/data/postal_table.h"

namespace kakikomi {

std::string PostalTablePath(const std::string& program_folder);

// The table for this process, opened at its first lookup.
const PostalTable& ProgramPostalTable();

// Makes ProgramPostalTable read `path` from now on (the empty text: the
// default place again). For tests and for `kakikomi postal --table`; no
// other thread may be using the table meanwhile.
void SetProgramPostalTablePath(const std::string& path);

}  // namespace kakikomi
