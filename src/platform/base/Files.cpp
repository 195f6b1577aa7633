#include "platform/base/Files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace rr::Files {

namespace {

std::string SystemReason(int err) { return std::strerror(err); }

// What sits at a path that is not a regular file, in words.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Reads the whole regular file at `path` into `out` (a std::string or std::vector<uint8_t>).
template <class Buffer>
bool ReadWhole(const std::string& path, Buffer& out, ReadError* error) {
  auto fail = [&](std::string message, bool missing = false) {
    if (error) *error = ReadError{missing, message, path + ": " + message};
    return false;
  };
  // O_NONBLOCK so that opening a pipe with no writer does not wait; fstat then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) return fail("no such file", true);
    return fail("cannot open: " + SystemReason(err));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return fail("cannot read: " + SystemReason(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("is " + KindOf(st.st_mode) + ", not a file");
  }
  auto tooLarge = [&] {
    ::close(fd);
    return fail("larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB, the most a data file may hold");
  };
  if (static_cast<uint64_t>(st.st_size) > kMaxReadBytes) return tooLarge();
  out.clear();
  out.resize(static_cast<size_t>(st.st_size));
  size_t used = 0;
  for (;;) {
    // The file may grow while we read: read on to the end, but never past the cap.
    if (used == out.size()) {
      if (out.size() > kMaxReadBytes) return tooLarge();
      out.resize(std::min<uint64_t>(kMaxReadBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail("cannot read: " + SystemReason(err));
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  if (used > kMaxReadBytes) return tooLarge();
  out.resize(used);
  return true;
}

// A name for the temporary that no one can have guessed: PATH.XXXXXX.tmp.
std::string TemporaryName(const std::string& path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char noise[6];
  if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
    // No kernel randomness: the clock and the process still make clashes unlikely, and
    // O_EXCL makes them harmless.
    auto seed = static_cast<uint64_t>(std::time(nullptr)) ^ (static_cast<uint64_t>(::getpid()) << 20) ^
                reinterpret_cast<uintptr_t>(&noise);
    for (unsigned char& c : noise) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      c = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string name = path + ".";
  for (unsigned char c : noise) name += kLetters[c % (sizeof kLetters - 1)];
  return name + ".tmp";
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, ReadError* error) {
  std::vector<uint8_t> data;
  if (!ReadWhole(path, data, error)) return std::nullopt;
  return data;
}

std::optional<std::string> ReadText(const std::string& path, ReadError* error) {
  std::string text;
  if (!ReadWhole(path, text, error)) return std::nullopt;
  return text;
}

bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
  auto fail = [&](const std::string& what, int err) {
    if (error) *error = path + ": " + what + (err ? ": " + SystemReason(err) : std::string());
    return false;
  };

  // Only a regular file (or nothing) is replaced; its permission bits carry over.
  struct stat st {};
  bool replacing = false;
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return fail("is " + KindOf(st.st_mode) + ", not a regular file; not replacing it", 0);
    replacing = true;
  } else if (errno != ENOENT) {
    return fail("cannot write", errno);
  }

  // O_EXCL never opens an existing name (a link included), so the temporary is ours alone.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = TemporaryName(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail("cannot create a temporary file next to it", errno);
  }
  if (fd < 0) return fail("cannot create a temporary file next to it", EEXIST);
  auto abandon = [&](const std::string& what) {
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return fail(what, err);
  };

  if (replacing && ::fchmod(fd, st.st_mode & 07777) != 0) return abandon("cannot keep the file's permissions");
  const auto* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon("cannot flush");
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("cannot write");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("cannot replace");

  // Make the rename itself durable. The new file is in place by now, so a folder that cannot be
  // flushed is not a failed write.
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::string ResolveLinks(const std::string& path) {
  constexpr int kMaxHops = 40;  // as the kernel's own limit: a loop ends somewhere
  std::string p = path;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
    if (n <= 0) return p;
    target.resize(static_cast<size_t>(n));
    p = target.front() == '/' ? target : (std::filesystem::path(p).parent_path() / target).string();
  }
  return p;
}

bool Rename(const std::string& from, const std::string& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (error) *error = "cannot rename " + from + " to " + to + ": " + SystemReason(errno);
  return false;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}
bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}
bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return IsDirectory(path);
}

}  // namespace rr::Files
