// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared fixtures of the bet register tests: a fresh database, bet slips laid out as the play
// wizard writes them, and register rows written or read directly.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/schema/schema.h"
#include "giocate_di_prova.h"

namespace quirenza::prova {

inline std::string due_cifre(int numero) {
    std::string testo = std::to_string(numero);
    if (testo.size() < 2) testo.insert(testo.begin(), '0');
    return testo;
}

// A slip in the wizard's layout on Bari with twin Venezia, at the given first-shot stakes.
inline std::string distinta_con_poste(std::array<int, 2> fissi, const std::vector<Terzina>& ticket,
                                      double ambata, double posta_ticket) {
    const std::string uguali(70, '=');
    std::string testo = "🎯 DISTINTA DI GIOCATA UFFICIALE - Thermodynamic Risk Guard\n";
    testo += "Ruota: BARI (Paracadute: VENEZIA)\n" + uguali + "\n";
    testo += "📌 MASSA NUMERICA (10 Num): [ 07, 12, 23, 34, 45, 56, 67, 70, 71, 83 ]\n";
    testo += "👑 PERNI FISSI: F1=" + due_cifre(fissi[0]) + " | F2=" + due_cifre(fissi[1]) + "\n";
    testo += uguali + "\n\n1. TICKET AMBATE (Recupero Spese):\n";
    const std::string ambate = " -> [ " + due_cifre(fissi[0]) + ", " + due_cifre(fissi[1]) + " ]\n";
    const std::string posta_ambata = format_eur(ambata);
    testo += "   • " + posta_ambata + " € su BARI" + ambate + "   • " + posta_ambata +
             " € su VENEZIA" + ambate;
    testo += "\n2. TICKET ORTOGONALI AMBO/TERNO (FILTRATI D'ÉLITE):\n";
    const std::string mezza = format_eur(posta_ticket / 2);
    int numero = 3;
    for (const Terzina& t : ticket) {
        testo += "   • Ticket " + std::to_string(numero++) + ": " + format_eur(posta_ticket) +
                 " € su BARI -> Ambo (" + mezza + "€), Terno (" + mezza + "€): [ " +
                 due_cifre(t[0]) + " - " + due_cifre(t[1]) + " - " + due_cifre(t[2]) + " ]\n";
    }
    const double costo = 2.0 * ambata + posta_ticket * static_cast<double>(ticket.size());
    testo += "\n💳 COSTO EFFETTIVO 1ª GIOCATA: " + format_eur(costo) + " €\n";
    double impegnato = 0.0;
    for (int colpo = 1; colpo <= 3; ++colpo)
        impegnato +=
            costo_colpo_scalato(ambata, posta_ticket, static_cast<int>(ticket.size()), colpo);
    testo += "🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: " + format_eur(impegnato) + " €\n";
    return testo;
}

// The same slip at 1,00 € stakes.
inline std::string distinta_di_prova(std::array<int, 2> fissi, const std::vector<Terzina>& ticket) {
    return distinta_con_poste(fissi, ticket, 1.0, 1.0);
}

// A fresh database with the program's schema and the given draws, for one case of a table.
class DatabaseDelCaso {
public:
    explicit DatabaseDelCaso(const std::vector<RigaEstrazione>& estrazioni) {
        EXPECT_TRUE(inizializza_schema(db_));
        scrivi_righe(db_, estrazioni);
    }
    const std::string& percorso() const { return db_; }

private:
    CartellaTemporanea cartella_;
    const std::string db_ = cartella_.file("registro.db");
};

// A database with the program's schema in a temporary folder.
class RegistroDiProva : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(inizializza_schema(db_)); }

    std::vector<GiocataCrm> giocate() const {
        auto elenco = Strategy72Engine(db_).elenca_giocate_crm(false);
        EXPECT_TRUE(elenco) << (elenco ? "" : elenco.errore().errore);
        return elenco ? elenco.valore() : std::vector<GiocataCrm>{};
    }

    GiocataCrm giocata(std::int64_t id) const {
        for (const GiocataCrm& g : giocate()) {
            if (g.id == id) return g;
        }
        ADD_FAILURE() << "giocata " << id << " assente";
        return {};
    }

    CartellaTemporanea cartella_;
    const std::string db_ = cartella_.file("archivio_lotto.db");
};

}  // namespace quirenza::prova

namespace quirenza::prova {

// Every column of a row (copied), comparable and printable by the test framework.
inline auto colonne(const GiocataCrm& g) {
    return std::make_tuple(g.id, g.data_inizio, g.ruota, g.profilo, g.max_colpi, g.colpo_attuale,
                           g.spesa_accumulata, g.incasso, g.stato, g.dettagli_distinta,
                           g.data_ultima_verifica);
}

inline std::vector<decltype(colonne(GiocataCrm{}))> colonne(
    const std::vector<GiocataCrm>& giocate) {
    std::vector<decltype(colonne(GiocataCrm{}))> righe;
    for (const GiocataCrm& g : giocate)
        righe.push_back(colonne(g));
    return righe;
}

}  // namespace quirenza::prova
