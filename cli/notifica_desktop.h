// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop notification through the freedesktop notification service on the session bus.

#include <string>

namespace quirenza::cli {

// True when the notification service took it. Without a session bus, or with no service on
// it, nothing happens and the answer is false: a nightly job must not fail for that.
bool invia_notifica(const std::string& titolo, const std::string& corpo);

}  // namespace quirenza::cli
