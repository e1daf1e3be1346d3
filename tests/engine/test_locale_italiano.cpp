// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's numbers inside a process whose C locale is Italian, as in every Qt program
// started under LANG=it_IT.UTF-8: printf would write a decimal comma there.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "pianificazione/composizione_distinta.h"

using namespace quirenza;

namespace {

constexpr const char* LOCALE_ITALIANO = "it_IT.UTF-8";

// Switches the whole process to the Italian locale for the test, back to "C" afterwards.
class LocaleItaliano : public ::testing::Test {
protected:
    void SetUp() override {
        // scripts/setup-deps generates it_IT.UTF-8, so its absence is a broken machine.
        ASSERT_NE(std::setlocale(LC_ALL, LOCALE_ITALIANO), nullptr)
            << LOCALE_ITALIANO << " is not installed: run scripts/setup-deps";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

distinta::DatiDistinta dati_distinta(double costo_totale) {
    distinta::DatiDistinta dati;
    dati.profilo = "Thermodynamic Risk Guard";
    dati.ruota = "Bari";
    dati.ruota_gemella = "Venezia";
    dati.poste = {38.0, 19.5};
    dati.costo_effettivo = 1197.0;
    dati.costo_totale_progressione = costo_totale;
    dati.max_colpi = 3;
    return dati;
}

const Pronostico PRONOSTICO{
    "Bari", {7, 12, 23, 34, 45, 56, 67, 78, 83, 90}, {7, 83}, {{12, 23, 34}}, {}};

}  // namespace

TEST_F(LocaleItaliano, LaDistintaLeggeLeCifreComeInItalia) {
    const std::string testo = distinta::testo_distinta(dati_distinta(1197.0), PRONOSTICO);
    EXPECT_NE(testo.find("• 38,00 € su BARI"), std::string::npos) << testo;
    EXPECT_NE(testo.find("Ticket 3: 19,50 € su BARI -> Ambo (9,75€)"), std::string::npos) << testo;
    EXPECT_NE(testo.find("COSTO EFFETTIVO 1ª GIOCATA: 1.197,00 €"), std::string::npos) << testo;
    EXPECT_EQ(format_eur(1197), "1.197,00");
    EXPECT_EQ(format_eur(-1287), "-1.287,00");
}

// Every text with a number reads the same whatever the C locale: each case is computed under
// "C" and under the Italian locale.
TEST_F(LocaleItaliano, OgniTestoConCifreUgualeAlLocaleC) {
    const QuoteProgressione quote{0.62, 96.5, 36.7, 0.8123};
    RiepilogoSpesa riepilogo;
    riepilogo.mese = {120.5, 40.25, -80.25, -66.6};
    riepilogo.sempre = {1287.0, 96.0, -1191.0, -92.54};
    const std::vector<std::pair<const char*, std::function<std::string()>>> casi = {
        {"euro", [] { return format_eur(1234567.891); }},
        {"quote", [&] { return testo_quote_distinta(quote, 3); }},
        {"spesa", [&] { return testo_riepilogo_spesa(riepilogo, 300.0); }},
        {"download", [] { return testo_avanzamento_download(13'000'000, 26'000'000); }},
        {"csv",
         [] {
             GiocataCrm giocata;
             giocata.id = 1;
             giocata.ruota = "Bari";
             giocata.spesa_accumulata = 1197.5;
             giocata.incasso = 85.26;
             giocata.stato = "IN CORSO";
             return giocate_in_csv({&giocata, 1});
         }},
        {"importo", [] { return format_eur(leggi_importo("1.197,50").value_or(-1)); }},
        {"importo col punto", [] { return format_eur(leggi_importo("120.5").value_or(-1)); }},
    };
    for (const auto& [nome, testo] : casi) {
        std::setlocale(LC_ALL, "C");
        const std::string nel_locale_c = testo();
        ASSERT_NE(std::setlocale(LC_ALL, LOCALE_ITALIANO), nullptr);
        EXPECT_EQ(testo(), nel_locale_c) << nome;
    }
}
