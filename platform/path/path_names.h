// Stand-in for the shell's path tests (PathIsFileSpec, PathIsRelative, PathIsPrefix over
// canonical paths) for names that come from outside: a stylus or serial number typed in, a pin or
// file name read from a record. Such a name may only pick a file inside the folder it is joined
// to. "/" and "\" both separate; a NUL anywhere refuses the name, since the system would read the
// path only up to it. The functions stay inside each deliverable that links them.
#pragma once

#include <string>
#include <string_view>

namespace platform::path {

// One part of a path: not empty, not "." or "..", no "/", "\" or NUL, no drive ("C:").
bool IsSinglePart(std::string_view name);

// A relative path that stays below the folder it is joined to: not empty, no root, drive or NUL,
// no ".." part. Sub-folders are allowed.
bool IsRelativeBelow(std::string_view name);

// Whether path lies inside folder, not being folder itself, both with "." and ".." resolved and
// their symbolic links followed as far as they exist. An empty folder is the working folder.
// False when either holds a NUL or cannot be resolved.
bool LiesInside(const std::string& folder, const std::string& path);

// A name read from a record, joined to the record's folder: followed only when it is
// IsRelativeBelow and the joined path LiesInside(folder).
bool NamedInside(const std::string& folder, const std::string& recordFolder, const std::string& name);

} // namespace platform::path
