// The archive's description tables regenerated from its binding file must be
// byte for byte the reviewed golden copy: a change of the shared generator
// core that alters one component's tables shows here first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = ZV_SOURCE_DIR;
const char* const kBinding = "archive/binding/zip_binding.txt";

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A private tree holding the generator and a binding file at the archive's
// relative path, so that the generated header line is the same as the build's.
class BindingGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Tree = fs::temp_directory_path() / ("bindinggen_" + std::to_string(::getpid()));
    fs::remove_all(m_Tree);
    fs::create_directories(m_Tree / "archive" / "binding");
    fs::create_directories(m_Tree / "tools");
    for (const char* pszTool : {"tools/bindinggen.py", "tools/zipbinding.py"}) {
      fs::copy_file(kSource / pszTool, m_Tree / pszTool);
    }
  }
  void TearDown() override { fs::remove_all(m_Tree); }

  // Runs the generator on the given binding text; false when it refuses.
  bool Generate(const std::string& sBinding, std::string& sOutput) {
    std::ofstream(m_Tree / kBinding, std::ios::binary) << sBinding;
    const fs::path out = m_Tree / "out.cpp";
    const std::string sCommand = "cd '" + m_Tree.string() + "' && /usr/bin/python3 tools/zipbinding.py " + kBinding +
                                 " out.cpp 2>/dev/null";
    if (std::system(sCommand.c_str()) != 0) {
      return false;
    }
    sOutput = Contents(out);
    return true;
  }

  fs::path m_Tree;
};

TEST_F(BindingGenerator, ArchiveTablesMatchTheGoldenCopy) {
  const std::string sGolden = Contents(kSource / "tools/golden/zip_binding_tables.cpp");
  ASSERT_FALSE(sGolden.empty());
  std::string sOutput;
  ASSERT_TRUE(Generate(Contents(kSource / kBinding), sOutput));
  EXPECT_TRUE(sOutput == sGolden) << "regenerated archive tables differ from tools/golden/zip_binding_tables.cpp";
}

// One letter changed anywhere that reaches the tables (an argument letter, a
// flag digit, the name of the called method, a constant value) changes the
// output, or makes the generator refuse the file.
TEST_F(BindingGenerator, OneLetterChangedIsSeen) {
  const std::string sGolden = Contents(kSource / "tools/golden/zip_binding_tables.cpp");
  const std::string sBinding = Contents(kSource / kBinding);
  struct Case {
    const char* pszFrom;
    const char* pszTo;
    bool bRefused;
  };
  const Case aCases[] = {
      {"function 6 I 0x1081c1038000\n  plain P :", "function 6 I 0x1081c1038000\n  plain T :", false},
      {"function 4 I 0x1081c1038000", "function 4 I 0x1081c1038001", false},
      {"nRenommeIndice(", "nRenommeIndicf(", false},
      {"function 6 I 0x1081c1038000\n  plain P :", "function 6 I 0x1081c1038000\n  plain Q :", true},
      {"constant 51 2 ", "constant 51 3 ", false},
      {"function 5 I", "function 5 X", true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszTo);
    std::string sChanged = sBinding;
    const size_t nAt = sChanged.find(c.pszFrom);
    ASSERT_NE(nAt, std::string::npos);
    sChanged.replace(nAt, std::string(c.pszFrom).size(), c.pszTo);
    std::string sOutput;
    const bool bGenerated = Generate(sChanged, sOutput);
    EXPECT_EQ(bGenerated, !c.bRefused);
    if (bGenerated) {
      EXPECT_NE(sOutput, sGolden);
    }
  }
}

// An overload may give a result of its own ("-> <letter>"): its stub pushes
// that result and its signature starts with that code; the function's other
// overloads keep the function's result.
TEST_F(BindingGenerator, OverloadWithItsOwnResult) {
  std::string sBinding = Contents(kSource / kBinding);
  const std::string sFrom = "  plain I T : nRenommeIndice(";
  const size_t nAt = sBinding.find(sFrom);
  ASSERT_NE(nAt, std::string::npos);
  sBinding.replace(nAt, sFrom.size(), "  plain I T -> L : nRenommeIndice(");
  std::string sOutput;
  ASSERT_TRUE(Generate(sBinding, sOutput));
  const size_t nStub = sOutput.find("int64_t StubFonction4_0(");
  const size_t nAutre = sOutput.find("int64_t StubFonction4_1(");
  ASSERT_NE(nStub, std::string::npos);
  ASSERT_NE(nAutre, std::string::npos);
  EXPECT_NE(sOutput.substr(nStub, nAutre - nStub).find("PousseEntier64(pstContexte, clZip.nRenommeIndice("),
            std::string::npos);
  EXPECT_NE(sOutput.substr(nAutre, 400).find("PousseEntier(pstContexte, clZip.nRenomme("), std::string::npos);
  sBinding.replace(sBinding.find("-> L"), 4, "-> Q");
  EXPECT_FALSE(Generate(sBinding, sOutput));
}

}  // namespace
