// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manual's texts as the window shows them.

#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

#include "contenuto_manuale.h"

namespace tavenor {

inline QString da_utf8(std::string_view testo) {
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// The entries' titles in order, as a menu lists them.
inline QStringList titoli(std::span<const VoceManuale> voci) {
    QStringList elenco;
    for (const VoceManuale& voce : voci)
        elenco << da_utf8(voce.titolo);
    return elenco;
}

}  // namespace tavenor
