// Test helper: the outside corpora some tests read. They live in one folder,
// ZV_TESTDATA_DIR (a CMake cache variable, ../shared/testdata beside the
// repository by default); a test whose corpus is not there skips and says
// what to put where.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

inline std::filesystem::path CheminCorpus(const char* pszSousDossier) {
  return std::filesystem::path(ZV_TESTDATA_DIR) / pszSousDossier;
}

// Skips the calling test when the corpus folder is missing.
#define ZV_SKIP_WITHOUT_CORPUS(chemin, description)                                                          \
  do {                                                                                                         \
    if (!std::filesystem::is_directory(chemin)) {                                                              \
      GTEST_SKIP() << "corpus not found: " << (chemin).string() << " should hold " << (description)            \
                   << " (configure with -DZV_TESTDATA_DIR=<folder> to read it elsewhere)";                     \
    }                                                                                                          \
  } while (0)
