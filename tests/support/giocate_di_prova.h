// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Register rows written straight into `giocate_crm`, for states that recording alone does not
// reach. Shared by the engine and the desktop program's tests.

#include <cstdint>
#include <optional>
#include <string>

namespace quirenza::prova {

// A slip as the wizard writes it: fixed 07 and 38 on Bari and its twin, one ticket on Bari.
inline constexpr const char* DISTINTA_DI_PROVA =
    "🎯 DISTINTA DI GIOCATA UFFICIALE - QMC Phase Rotation\n"
    "👑 PERNI FISSI: F1=07 | F2=38\n"
    "   • 1,00 € su BARI -> [ 07, 38 ]\n"
    "   • 1,00 € su VENEZIA -> [ 07, 38 ]\n"
    "   • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 12 - 23 - 34 ]\n";

// A register row written as it stands, for states that recording alone does not reach.
// Built as riga().al_colpo(3, 5).con_distinta(...): every field has a plain default.
struct RigaRegistro {
    std::string ruota = "Bari";
    std::string profilo = "Thermodynamic Risk Guard";
    int colpo = 1;
    int max_colpi = 3;
    double spesa = 5.0;
    double incasso = 0.0;
    std::string stato = "IN CORSO";
    std::string distinta;
    std::optional<std::string> ultima_verifica;

    RigaRegistro sulla_ruota(std::string valore) const { return con(&RigaRegistro::ruota, valore); }
    RigaRegistro con_profilo(std::string valore) const {
        return con(&RigaRegistro::profilo, valore);
    }
    RigaRegistro al_colpo(int valore, int massimo) const {
        return con(&RigaRegistro::colpo, valore).con(&RigaRegistro::max_colpi, massimo);
    }
    RigaRegistro con_spesa(double valore) const { return con(&RigaRegistro::spesa, valore); }
    RigaRegistro con_incasso(double valore) const { return con(&RigaRegistro::incasso, valore); }
    RigaRegistro con_stato(std::string valore) const { return con(&RigaRegistro::stato, valore); }
    RigaRegistro con_distinta(std::string valore) const {
        return con(&RigaRegistro::distinta, valore);
    }
    RigaRegistro verificata_il(std::string valore) const {
        return con(&RigaRegistro::ultima_verifica, std::optional<std::string>(valore));
    }

private:
    template <class Campo, class Valore>
    RigaRegistro con(Campo RigaRegistro::*campo, Valore valore) const {
        RigaRegistro copia = *this;
        copia.*campo = std::move(valore);
        return copia;
    }
};

inline RigaRegistro riga() {
    return {};
}

// Inserts the row as it stands (data_inizio 2026-12-01) and returns its id; the table must exist.
std::int64_t scrivi_giocata(const std::string& db_path, const RigaRegistro& riga);

}  // namespace quirenza::prova
