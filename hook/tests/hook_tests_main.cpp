// The hook library's tests run with a Qt core application (the auto-input
// events are Qt events) and a runtime folder of their own, so that the
// process's browser link never meets a real main program's socket.
#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv) {
  char pattern[] = "/tmp/hakobune-hook-tests-XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (!folder) return 1;
  setenv("XDG_RUNTIME_DIR", folder, 1);
  int result;
  {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(folder);
  return result;
}
