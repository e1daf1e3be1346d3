// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the archive holds, in the figures the screens' titles show: the years it spans and
// how many draws it stores.

#include <cstdint>
#include <optional>
#include <string>

namespace quirenza {

struct RiepilogoArchivio {
    std::optional<int> primo_anno;  // absent for an empty or unreadable archive
    std::optional<int> ultimo_anno;
    std::int64_t estrazioni = 0;  // stored draw rows, one per wheel and day
};

// Never fails: a missing or unreadable archive reads as empty.
RiepilogoArchivio riepilogo_archivio(const std::string& db_path);

// "1939-2026 · 105.090 estrazioni", or "archivio vuoto".
std::string testo_riepilogo_archivio(const RiepilogoArchivio& riepilogo);

}  // namespace quirenza
