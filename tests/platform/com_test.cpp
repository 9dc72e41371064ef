// Tests of the class factory (ProgIDs in any case, refusals), the live-object count, the platform's
// own classes and the shell and file-system stand-ins behind them.
#include "platform/com.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/ado.h"
#include "platform/errors.h"
#include "tests/platform/error_of.h"
#include "platform/shell_stand_ins.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using testing::ErrorOf;

// Two unrelated classes, so that a cast from one to the other fails.
struct Probe : Object {};
struct OtherProbe : Object {};

TEST(ClassFactoryTest, CreatesByProgIdInAnyCase) {
  ClassFactory& factory = ClassFactory::Instance();
  // The last member is the function that Create calls to build the object. The entry stays in the
  // shared factory after the test, hence a ProgID of its own.
  factory.Register({"Test.Probe", "{00000000-0000-0000-0000-000000000001}", "", "Apartment",
                    [] { return std::make_shared<Probe>(); }});

  // The count covers the whole process, so the test compares with the value before and does not
  // expect zero.
  long before = Object::LiveCount();
  ObjectRef created = factory.Create("tEST.pROBE");
  EXPECT_NE(std::dynamic_pointer_cast<Probe>(created), nullptr);
  EXPECT_EQ(Object::LiveCount(), before + 1);
  created.reset();
  EXPECT_EQ(Object::LiveCount(), before);

  const ClassInfo* info = factory.Find("TEST.PROBE");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->class_id, "{00000000-0000-0000-0000-000000000001}");
  // No factory is passed in, so this finds the class only because CreateObjectAs uses the same
  // instance.
  EXPECT_NE(CreateObjectAs<Probe>("test.probe"), nullptr);
}

TEST(ClassFactoryTest, RefusesUnknownUnbuiltAndMistypedClasses) {
  ClassFactory& factory = ClassFactory::Instance();
  // The empty creator makes a class that is registered but cannot be built; Create must report it
  // as it does an unknown ProgID, not call the empty function.
  factory.Register(
      {"Test.NotBuilt", "{00000000-0000-0000-0000-000000000002}", "", "Apartment", {}});
  factory.Register({"Test.Other", "{00000000-0000-0000-0000-000000000003}", "", "Apartment",
                    [] { return std::make_shared<OtherProbe>(); }});

  EXPECT_EQ(factory.Find("Test.Unknown"), nullptr);
  EXPECT_EQ(ErrorOf([&] { factory.Create("Test.Unknown"); }), ErrorCode::CannotCreateObject);
  EXPECT_EQ(ErrorOf([&] { factory.Create("test.notbuilt"); }), ErrorCode::CannotCreateObject);
  // The object is built without trouble, but it is an OtherProbe, so the error is a type mismatch
  // and not a failed creation.
  EXPECT_EQ(ErrorOf([] { CreateObjectAs<Probe>("Test.Other"); }), ErrorCode::TypeMismatch);
}

TEST(PlatformClasses, RegisteredOnceAndCreatable) {
  RegisterPlatformClasses();
  // The second call must be harmless, so callers need not know whether the classes are registered
  // already.
  RegisterPlatformClasses();
  ClassFactory& factory = ClassFactory::Instance();
  EXPECT_NE(std::dynamic_pointer_cast<ado::Connection>(factory.Create("adodb.connection")),
            nullptr);
  auto recordset = std::dynamic_pointer_cast<ado::Recordset>(factory.Create("ADODB.RECORDSET"));
  ASSERT_NE(recordset, nullptr);
  // A recordset that has not been opened has no rows and already stands at its end.
  EXPECT_TRUE(recordset->Eof());
  EXPECT_NE(std::dynamic_pointer_cast<ado::Command>(factory.Create("ADODB.Command")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<ShellObject>(factory.Create("wscript.shell")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<FileSystemObject>(
                factory.Create("Scripting.FileSystemObject")),
            nullptr);
  for (const char* prog_id : {"ADODB.Connection", "WScript.Shell"}) {
    const ClassInfo* info = factory.Find(prog_id);
    ASSERT_NE(info, nullptr);
    // A GUID in text form has 32 digits and 4 hyphens, which with the two braces makes 38
    // characters.
    EXPECT_EQ(info->class_id.size(), 38u) << prog_id;
  }
}

TEST(ShellStandIn, SystemEnvironment) {
  ShellObject shell;
  auto environment = shell.Environment("SYSTEM");
  std::string processors = environment->Item("NUMBER_OF_PROCESSORS");
  // Stops the test here if the text is empty, since std::stoi would throw on it.
  ASSERT_FALSE(processors.empty());
  EXPECT_GT(std::stoi(processors), 0);
  // rfind with position 0 matches only at the start, so this checks a prefix; the name is in lower
  // case on purpose.
  EXPECT_EQ(environment->Item("os").rfind("Linux ", 0), 0u);

  // Set after the environment object was made, so Item has to read the variable at each call and
  // not from a copy taken earlier.
  setenv("QV_SHELL_TEST_VALUE", "from the environment", 1);
  EXPECT_EQ(environment->Item("QV_SHELL_TEST_VALUE"), "from the environment");
  unsetenv("QV_SHELL_TEST_VALUE");
  EXPECT_EQ(environment->Item("QV_SHELL_TEST_VALUE"), "");
}

// A folder with files at two levels and links to a large file and a folder outside it.
class FileSystemStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv_fso_XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so the path can be taken from
    // pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "site" / "Css");
    fs::create_directories(root_ / "outside");
    Write(root_ / "site" / "a.asp", 10);
    Write(root_ / "site" / "Css" / "style.css", 5);
    Write(root_ / "outside" / "big.bin", 1000);
    // Both links lead to the same 1000 bytes outside the site folder, one directly and one through
    // a folder, so following either would show in the size.
    fs::create_symlink(root_ / "outside" / "big.bin", root_ / "site" / "link.bin");
    fs::create_directory_symlink(root_ / "outside", root_ / "site" / "linked");
  }
  // remove_all deletes the links themselves and does not follow them.
  void TearDown() override { fs::remove_all(root_); }

  static void Write(const fs::path& path, size_t bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // test asks for sizes.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  }
  fs::path root_;
};

TEST_F(FileSystemStandIn, FolderSizeDriveAndFreeSpace) {
  FileSystemObject fso;
  auto folder = fso.GetFolder((root_ / "site").string());
  // 10 bytes in the folder and 5 in Css; neither link adds its target.
  EXPECT_EQ(folder->Size(), 15.0);

  std::string drive = folder->Drive();
  // The drive must be a leading part of the real path. The path is made canonical first, because
  // the temporary folder may itself be reached through a link.
  EXPECT_EQ(fs::canonical(root_).string().rfind(drive, 0), 0u) << drive;
  EXPECT_GT(fso.GetDrive(drive)->AvailableSpace(), 0.0);

  EXPECT_EQ(ErrorOf([&] { fso.GetFolder((root_ / "missing").string()); }),
            ErrorCode::InvalidProcedureCall);
  // A path that exists but is a file is refused just like a missing one.
  EXPECT_EQ(ErrorOf([&] { fso.GetFolder((root_ / "site" / "a.asp").string()); }),
            ErrorCode::InvalidProcedureCall);
}

}  // namespace
}  // namespace qv
