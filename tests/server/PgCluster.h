// PgCluster: a throwaway PostgreSQL cluster for the tests that need one: initdb into a fresh
// temporary folder, a server on 127.0.0.1 at a free port with its socket in that folder, a
// random password, stopped and deleted when the test process ends. PostgreSQL refuses to run
// as root, so as root the cluster runs as the "postgres" user (runuser). The server's binaries
// come from $RIMRIDER_PG_BIN, else `pg_config --bindir`, else the newest
// /usr/lib/postgresql/*/bin. Where none holds them, `skipReason` says so and the tests skip
// (RIMRIDER_SKIP_WITHOUT); where they are and the cluster still does not start, `error` says why
// and the tests fail.
#pragma once

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace rr::test {

class PgCluster {
 public:
  /// The process's cluster, started on first use.
  static PgCluster& Shared() {
    static PgCluster c;
    return c;
  }

  std::string url;         // libpq connection string
  std::string skipReason;  // non-empty: PostgreSQL is not installed, say where we looked
  std::string error;       // non-empty: installed, but the cluster did not start, say why

  ~PgCluster() {
    if (_dir.empty()) return;
    if (!url.empty()) Sh(_bin + "/pg_ctl -D " + _dir + "/data -m immediate stop > /dev/null 2>&1");
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

 private:
  PgCluster() {
    std::string searched;
    _bin = FindBinaries(searched);
    if (_bin.empty()) {
      skipReason = "PostgreSQL's initdb and pg_ctl not found (looked in " + searched +
                   "; install the postgresql package: tools/install-deps.sh)";
      return;
    }
    char tmpl[] = "/tmp/rimrider-pg-XXXXXX";
    if (!::mkdtemp(tmpl)) {
      error = "cannot make a temporary folder";
      return;
    }
    _dir = tmpl;
    if (::geteuid() == 0) {
      passwd* pw = ::getpwnam("postgres");
      if (!pw) {
        error = "running as root and there is no postgres user to run the test cluster";
        return;
      }
      if (::chown(_dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        error = "cannot hand the cluster folder to the postgres user";
        return;
      }
      _as = "runuser -u postgres -- ";
    }
    std::random_device rd;
    const std::string password = std::to_string(rd()) + std::to_string(rd());
    {
      std::ofstream pw(_dir + "/pw");
      pw << password << "\n";
    }
    ::chmod((_dir + "/pw").c_str(), 0600);
    if (::geteuid() == 0) {
      passwd* pg = ::getpwnam("postgres");
      if (::chown((_dir + "/pw").c_str(), pg->pw_uid, pg->pw_gid) != 0) {
        error = "cannot hand the password file to the postgres user";
        return;
      }
    }
    const int port = FreePort();
    if (Sh(_bin + "/initdb --no-sync -D " + _dir + "/data -U rimrider --auth=scram-sha-256 --pwfile=" + _dir +
           "/pw > " + _dir + "/initdb.log 2>&1") != 0) {
      error = "initdb failed (see " + _dir + "/initdb.log)";
      return;
    }
    if (Sh(_bin + "/pg_ctl -D " + _dir + "/data -w -l " + _dir + "/server.log -o \"-c listen_addresses=127.0.0.1 -p " +
           std::to_string(port) + " -k " + _dir + " -c fsync=off -c max_connections=200\" start > /dev/null 2>&1") != 0) {
      error = "the test cluster did not start (see " + _dir + "/server.log)";
      return;
    }
    url = "host=127.0.0.1 port=" + std::to_string(port) + " user=rimrider dbname=postgres password=" + password;
  }

  /// The folder holding initdb and pg_ctl, or "" with `searched` listing where we looked.
  static std::string FindBinaries(std::string& searched) {
    auto has = [](const std::string& d) {
      return !d.empty() && std::filesystem::exists(d + "/initdb") && std::filesystem::exists(d + "/pg_ctl");
    };
    if (const char* env = std::getenv("RIMRIDER_PG_BIN"); env && *env) {
      searched = std::string(env) + " ($RIMRIDER_PG_BIN)";
      return has(env) ? env : "";
    }
    std::vector<std::string> candidates;
    if (FILE* p = ::popen("pg_config --bindir 2>/dev/null", "r")) {
      char line[4096] = {};
      if (std::fgets(line, sizeof line, p)) candidates.emplace_back(line, std::strcspn(line, "\n"));
      ::pclose(p);
    }
    std::vector<std::filesystem::path> versions;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) versions.push_back(e.path());
    // Newest first: "16" before "15" (compared as numbers).
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
      return std::atoi(a.filename().c_str()) > std::atoi(b.filename().c_str());
    });
    for (const auto& v : versions) candidates.push_back((v / "bin").string());
    searched = "pg_config --bindir and /usr/lib/postgresql/*/bin";
    for (const std::string& d : candidates)
      if (has(d)) return d;
    return "";
  }

 public:
  /// A loopback port free at the moment of asking (other throwaway servers use it too).
  static int FreePortForTests() { return FreePort(); }

 private:
  int Sh(const std::string& cmd) const { return std::system((_as + cmd).c_str()); }

  static int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }

  std::string _bin, _dir, _as;
};

}  // namespace rr::test
