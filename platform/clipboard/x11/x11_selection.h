// The clipboard stand-in on the desktop: the CLIPBOARD selection. Copies are offered from the
// window thread, which answers other clients' requests (INCR for large data); pastes convert
// through the window thread, and the caller waits for the answer a bounded time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::clip::x11 {

// The desktop back-end is up with a main window to own the selection.
bool Active();
// Takes the selection with the bytes of a format ("" is text: UTF8_STRING and STRING); further
// formats of the same copy add to it until Withdraw.
void Offer(const std::string& format, const std::vector<uint8_t>& bytes);
void Withdraw();
// This process owns the selection (its own store answers).
bool Owned();
// The selection's bytes in the format; false when the owner has none, refuses, or does not answer
// within the time.
bool Fetch(const std::string& format, std::vector<uint8_t>* bytes, int timeoutMs = 2000);

} // namespace platform::clip::x11
