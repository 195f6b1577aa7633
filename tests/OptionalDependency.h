// Optional dependencies of the tests: a program, a server or a file the tests use when the
// machine has it (PostgreSQL, xvfb-run, the Chinese font, a display for SDL's video driver, ...).
// A test that cannot run without one skips with the reason; with RIMRIDER_REQUIRE_ALL=1 (set by
// .ci/run, where tools/install-deps.sh has installed every package) the same test fails instead,
// so a missing package can never pass for a green run.
//
//   if (!found) RIMRIDER_SKIP_WITHOUT("no Chinese font at " + path);
//
// The tests that ctest runs as commands use the same rule through RR_FIND_TEST_PROGRAM in
// tests/OptionalDependency.cmake. Skips that do not depend on the machine (a sanitizer build,
// say) stay plain GTEST_SKIP.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rr::test {

/// True when RIMRIDER_REQUIRE_ALL=1: a missing optional dependency is a failure.
inline bool RequireAll() {
  const char* v = std::getenv("RIMRIDER_REQUIRE_ALL");
  return v && std::string(v) == "1";
}

}  // namespace rr::test

/// Skips the current test for a missing optional dependency (`reason` says which and how to get
/// it), or fails it under RIMRIDER_REQUIRE_ALL=1. Returns from the calling function either way.
#define RIMRIDER_SKIP_WITHOUT(reason)                                                       \
  do {                                                                                      \
    const std::string rimrider_reason_ = (reason);                                          \
    if (::rr::test::RequireAll())                                                           \
      GTEST_FAIL() << rimrider_reason_ << " (RIMRIDER_REQUIRE_ALL=1: every dependency must be present)"; \
    else                                                                                    \
      GTEST_SKIP() << rimrider_reason_;                                                     \
  } while (0)
