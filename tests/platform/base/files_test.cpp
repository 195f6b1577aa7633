// Whole-file reads accept only regular files within the size cap; atomic writes go through a
// fresh temporary of their own, keep the destination's permissions, refuse to replace anything
// but a regular file, and leave nothing behind when they fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Files.h"

using namespace rr;
namespace fs = std::filesystem;

namespace {

// Checks whole-file reads and atomic writes against real files, folders, links, pipes and devices.
// SetUp gives the running test an empty folder of its own and TearDown deletes it, so a test may
// leave behind whatever it made. A typical test arranges entries with Put and system calls, calls
// Files, then compares contents through Text and the folder's listing through Names. The listing
// matters as much as the contents: a stray temporary shows up there and nowhere else.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart, and the test name keeps tests within one
    // run apart.
    dir = fs::temp_directory_path() /
          ("rimrider_files_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed leaves its folder, and process ids are reused, so old contents are
    // cleared first; a missing folder is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // next call. An existing file is truncated in place and keeps its permissions.
  void Put(const std::string& name, const std::string& text) const { std::ofstream(Path(name), std::ios::binary) << text; }
  // A failed read becomes a marker text, so the comparison fails with a readable message.
  std::string Text(const std::string& name) const { return Files::ReadText(Path(name)).value_or("<unreadable>"); }
  // Every name in the folder, to see that no temporary is left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

TEST_F(FilesTest, ReadsRefuseWhatIsNotARegularFileNamingIt) {
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {Path("folder"), ": is a folder, not a file"},
      {Path("pipe"), ": is a pipe, not a file"},  // must not wait for a writer
      {"/dev/zero", ": is a device, not a file"},  // must not read for ever
      {Path("missing.json"), ": no such file"},
  };
  for (const auto& [path, why] : cases) {
    Files::ReadError error;
    EXPECT_FALSE(Files::ReadText(path, &error)) << path;
    EXPECT_EQ(error.message, path + why);
    // The flag is set only for the absent path, so a caller can tell "not there" from "there but
    // unusable".
    EXPECT_EQ(error.missing, why == ": no such file") << path;
    EXPECT_FALSE(Files::ReadBytes(path)) << path;
  }
}

TEST_F(FilesTest, ReadsRefuseAFileBeyondTheCapAndTakeOneAtIt) {
  // Sparse files: no disk is used for the zeros.
  Put("big", "");
  // One byte over the cap; the second half of the test shows that the cap itself is still
  // accepted.
  fs::resize_file(dir / "big", Files::kMaxReadBytes + 1);
  Files::ReadError error;
  EXPECT_FALSE(Files::ReadBytes(Path("big"), &error));
  EXPECT_EQ(error.message, Path("big") + ": larger than 64 MiB, the most a data file may hold");

  Put("edge", "");
  fs::resize_file(dir / "edge", Files::kMaxReadBytes);
  auto bytes = Files::ReadBytes(Path("edge"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), Files::kMaxReadBytes);
  Put("empty", "");
  // An empty file is a successful read holding an empty string, not an empty optional.
  EXPECT_EQ(Files::ReadText(Path("empty")), std::string());
}

TEST_F(FilesTest, WriteReplacesAFileKeepingItsPermissions) {
  // None of these modes is 0644, what a new file gets under the common mask 022, so a replacement
  // that merely took the defaults would be noticed.
  for (mode_t mode : {0600, 0640, 0755}) {
    Put("save", "old");
    ASSERT_EQ(::chmod(Path("save").c_str(), mode), 0);
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(Path("save"), std::string_view("new"), &error)) << error;
    EXPECT_EQ(Text("save"), "new");
    EXPECT_EQ(fs::status(dir / "save").permissions(), static_cast<fs::perms>(mode));
  }
  // A new file gets the usual permissions for a new file.
  mode_t mask = ::umask(022);
  ASSERT_TRUE(Files::WriteAtomic(Path("fresh"), std::string_view("x")));
  ::umask(mask);
  // 0666 less the mask 022 gives 0644. A temporary created as 0600 and renamed without a change of
  // mode would fail here.
  EXPECT_EQ(fs::status(dir / "fresh").permissions(), static_cast<fs::perms>(0644));
  EXPECT_EQ(Names(), (std::vector<std::string>{"fresh", "save"}));
}

TEST_F(FilesTest, WriteLeavesAnOldTemporaryAndItsLinkAlone) {
  // Names a fixed-name temporary would have used: neither is touched, nor what the link points at.
  Put("target", "precious");
  Put("out.tmp", "someone else's");
  fs::create_symlink(dir / "target", dir / "out.json.tmp");
  ASSERT_TRUE(Files::WriteAtomic(Path("out.json"), std::string_view("{}")));
  EXPECT_EQ(Text("out.json"), "{}");
  EXPECT_EQ(Text("target"), "precious");
  EXPECT_EQ(Text("out.tmp"), "someone else's");
  EXPECT_TRUE(fs::is_symlink(dir / "out.json.tmp"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"out.json", "out.json.tmp", "out.tmp", "target"}));
}

TEST_F(FilesTest, WriteRefusesToReplaceWhatIsNotARegularFile) {
  Put("target", "precious");
  fs::create_symlink(dir / "target", dir / "link");
  // A check that follows links would find nothing at this name and take it for a new file, so the
  // link itself has to be examined.
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {"link", "is a symbolic link"},
      {"dangling", "is a symbolic link"},
      {"folder", "is a folder"},
      {"pipe", "is a pipe"},
  };
  // Taken once all entries exist, so the comparison at the end catches both a leftover temporary
  // and a vanished entry.
  const std::vector<std::string> before = Names();
  for (const auto& [name, kind] : cases) {
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(Path(name), std::string_view("new"), &error)) << name;
    EXPECT_EQ(error, Path(name) + ": " + kind + ", not a regular file; not replacing it");
  }
  std::string error;
  EXPECT_FALSE(Files::WriteAtomic("/dev/null", std::string_view("new"), &error));
  EXPECT_EQ(error, "/dev/null: is a device, not a regular file; not replacing it");
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Text("target"), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

TEST_F(FilesTest, AFailedWriteRemovesItsTemporaryAndKeepsTheOldFile) {
  Put("save", "old");
  // A file size limit makes the write itself fail, part way through.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Copying keeps the hard limit. Only the soft one is lowered, so an unprivileged process can
  // raise it again afterwards.
  struct rlimit small = old;
  small.rlim_cur = 1024;
  // Writing past the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
  // the write returns an error instead.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  std::string big(4096, 'x');
  // The result is stored and checked later, so the limit and the signal handler are restored
  // before any check prints or returns. The 4096 bytes cannot fit in the 1024 allowed.
  bool written = Files::WriteAtomic(Path("save"), big, &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  // Searching backwards from position 0 makes this a prefix test; the rest is the system's own
  // wording.
  EXPECT_EQ(error.rfind(Path("save") + ": cannot write: ", 0), 0u) << error;
  EXPECT_EQ(Text("save"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"save"}));

  // The temporary is made beside the destination, so a missing parent folder already fails at that
  // step.
  EXPECT_FALSE(Files::WriteAtomic(Path("no/such/folder/save"), std::string_view("x"), &error));
  EXPECT_EQ(error, Path("no/such/folder/save") + ": cannot create a temporary file next to it: No such file or directory");
}

}  // namespace

TEST_F(FilesTest, LinksResolveToWhereTheirChainEnds) {
  fs::create_directories(dir / "sub");
  Put("sub/real", "x");
  fs::create_symlink("sub/real", dir / "one");           // relative to the link's folder
  fs::create_symlink(dir / "one", dir / "two");          // absolute, to another link
  fs::create_symlink("../missing", dir / "sub" / "gone");  // dangling
  fs::create_symlink("loop", dir / "loop");
  struct Case {
    const char* name;
    std::string end;
  };
  for (const Case& c : {Case{"sub/real", Path("sub/real")}, Case{"one", Path("sub/real")}, Case{"two", Path("sub/real")},
                        Case{"sub/gone", (dir / "sub" / ".." / "missing").string()}, Case{"loop", Path("loop")},
                        Case{"nothing", Path("nothing")}})
    EXPECT_EQ(Files::ResolveLinks(Path(c.name)), c.end) << c.name;
}
