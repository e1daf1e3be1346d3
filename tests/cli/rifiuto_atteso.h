// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a command that must refuse its arguments.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "esegui_comando.h"

namespace quirenza::prova {

// Status 2 and an {"errore": ...} object whose reason holds `motivo`.
inline ::testing::AssertionResult rifiutato_per(const EsitoComando& esito,
                                                std::string_view motivo) {
    if (esito.stato != 2)
        return ::testing::AssertionFailure() << "status " << esito.stato << ": " << esito.uscita;
    const auto letto = nlohmann::json::parse(esito.uscita, nullptr, false);
    const std::string errore =
        letto.is_object() ? letto.value("errore", std::string()) : std::string();
    if (errore.find(motivo) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << motivo << "\" not in " << esito.uscita;
    return ::testing::AssertionSuccess();
}

}  // namespace quirenza::prova
