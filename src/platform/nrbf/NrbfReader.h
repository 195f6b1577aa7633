// Reads an MS-NRBF stream into a Document.
//
// The input is untrusted (a save file anyone can edit): every length is checked against the
// bytes left, nothing is allocated beyond what the input can hold, nesting of inline records is
// bounded, and any malformed byte sequence ends the read with a FormatError naming what was wrong
// and where. Library names, version, culture and token strings are accepted as they come; records
// and references may appear in any order the format allows. Remoting messages (method calls and
// returns) are not supported.
#pragma once

#include <cstdint>
#include <span>

#include "platform/nrbf/NrbfDocument.h"

namespace rr::nrbf {

/// Deepest nesting of inline records (a class inside a member inside a class ...).
inline constexpr int kMaxDepth = 64;

/// Parses a whole stream, header to MessageEnd. Throws FormatError on malformed input.
Document Read(std::span<const uint8_t> bytes);

}  // namespace rr::nrbf
