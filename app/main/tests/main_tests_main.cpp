// The main program's tests run with a Qt application on the offscreen
// platform; the browsers' folders and the home folder point into a temporary
// directory so that no test registers anything with the real ones.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char pattern[] = "/tmp/hakobune-main-tests-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  // Firefox's manifests go below the home folder: never the real user's.
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
  int status;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(root);
  return status;
}
