// The reference digests of the triangulation tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

namespace vuz_refs::triangulation {
} // namespace vuz_refs::triangulation
