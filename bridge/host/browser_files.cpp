// hakobune-browser-files: run by the install step, never installed. Writes
// the host manifests into each browser's system-wide folder and the packed
// extension's external-extension files, below ROOT for programs installed
// under PREFIX.
//
//   hakobune-browser-files ROOT PREFIX [CRX VERSION]
#include <cstdio>
#include <string>

#include "bridge/extension_ids.h"
#include "bridge/system_browser_files.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: hakobune-browser-files ROOT PREFIX [CRX VERSION]\n");
    return 2;
  }
  kakikomi::bridge::SystemFilesPlan plan;
  plan.prefix = argv[2];
  if (argc == 5) {
    plan.crx_path = argv[3];
    plan.crx_version = argv[4];
    plan.extension_id = kakikomi::bridge::PackedExtensionId();
  }
  std::string failed;
  const auto written = kakikomi::bridge::WriteSystemBrowserFiles(argv[1], plan, &failed);
  for (const std::string& file : written) std::printf("-- Installing: %s\n", file.c_str());
  if (!failed.empty()) {
    std::fprintf(stderr, "hakobune-browser-files: cannot write %s\n", failed.c_str());
    return 1;
  }
  return 0;
}
