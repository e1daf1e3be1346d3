// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and readings of the play wizard and of the basket.
#include "engine_lotto/pianificazione/testi_wizard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/pianificazione/suggerimento.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "engine_lotto/testo_colpi.h"
#include "testi.h"

namespace quirenza {

using testi::contiene;
using testi::maiuscolo;
using testi::numero;
using testi::senza_spazi_ai_lati;

// Maps a method name to a profile key by case-sensitive substring, first rule first. A name
// holding both "Thermo" and "QMC" therefore gets "thermo". Each of the five names in
// profilo_da_chiave maps back to its own key; "Kinetic Momentum Rotation" matches no rule and
// reaches the Kinetic test.
std::string_view chiave_profilo_da_metodo(std::string_view metodo) {
    // First matching rule wins; the tests are case-sensitive substrings.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> REGOLE = {{
        {"Thermodynamic", "thermo"},
        {"Thermo", "thermo"},
        {"QMC", "qmc"},
        {"Phase", "qmc"},
        {"Vietoris", "tda_vr"},
        {"VR", "tda_vr"},
        {"Conway", "conway"},
    }};
    for (const auto& [parola, chiave] : REGOLE) {
        if (contiene(metodo, parola)) return chiave;
    }
    // "Kinetic" is tested after the table, so a name that also contains, say, "VR" gets "tda_vr".
    // Any name matching nothing defaults to "thermo".
    return contiene(metodo, "Kinetic") ? "kinetic" : "thermo";
}

// Exact, case-sensitive key lookup. Any unknown key, the empty one included, yields
// PROFILO_PREDEFINITO.
std::string_view profilo_da_chiave(std::string_view chiave) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> PROFILI = {{
        {"kinetic", "Kinetic Momentum Rotation"},
        {"thermo", "Thermodynamic Risk Guard"},
        {"qmc", "QMC Phase Rotation"},
        {"tda_vr", "TDA Vietoris-Rips Persistence"},
        {"conway", "Conway Knot 4D Engine"},
    }};
    for (const auto& [voce, profilo] : PROFILI) {
        if (voce == chiave) return profilo;
    }
    return PROFILO_PREDEFINITO;
}

// Parses only the first whitespace-separated word after trimming, allowing one leading '+'. "  12
// colpi" gives 12 and "+3" gives 3. "3x", an empty text and a value overflowing int return
// predefinito, since from_chars must consume every character without error. No range is enforced
// here.
int leggi_numero_colpi(std::string_view testo, int predefinito) {
    const std::string_view ripulito = senza_spazi_ai_lati(testo);
    // With no whitespace, find_first_of returns npos and substr keeps the whole trimmed text.
    const std::string_view primo = ripulito.substr(0, ripulito.find_first_of(" \t\n\r\f\v"));
    const std::string_view cifre = primo.starts_with('+') ? primo.substr(1) : primo;
    int valore = 0;
    const auto [fine, errore] = std::from_chars(cifre.data(), cifre.data() + cifre.size(), valore);
    if (cifre.empty() || errore != std::errc() || fine != cifre.data() + cifre.size()) {
        return predefinito;
    }
    return valore;
}

std::string testo_archivio_da_riempire(Ruota ruota) {
    return "⚠️ ARCHIVIO ESTRAZIONI VUOTO O INSUFFICIENTE PER " + maiuscolo(ruota.nome()) +
           "\n\n"
           "Prima di generare una distinta bisogna riempire l'archivio delle estrazioni:\n"
           " • menu \"⚙️ Strumenti Sistema\" → \"🌐 Scarica Estrazioni Web\" → "
           "\"🚀 Avvia Download\";\n"
           " • oppure, nella stessa schermata, \"📂 Importa da File...\" con l'archivio "
           "ufficiale già scaricato.\n\n"
           "Finché la distinta non è reale non si può copiare né registrare una giocata.\n";
}

std::string testo_pilota_automatico(const Configurazione& configurazione) {
    return "🤖 PILOTA AUTOMATICO ATTIVO: " + configurazione.messaggio;
}

// Ruota::da_testo yields an optional, so a proposed wheel that names no wheel never equals the
// chosen one and gets the "RUOTA SCELTA" form.
std::string testo_pilota_automatico(const Configurazione& configurazione, Ruota ruota_scelta) {
    if (Ruota::da_testo(configurazione.ruota) == ruota_scelta)
        return testo_pilota_automatico(configurazione);
    return "🤖 RUOTA SCELTA: " + std::string(ruota_scelta.nome()) + " con " +
           configurazione.metodo + " (" + testo_colpi(configurazione.colpi) +
           ") - la ricerca proponeva " + configurazione.ruota;
}

std::string testo_metodo_suggerito(const Configurazione& configurazione) {
    std::string testo = "🤖 METODO AI SUGGERITO (scelto per Score AI): " + configurazione.metodo;
    // The "stessa selezione" note is added only when stessa_selezione_di returns a name.
    if (const auto uguale = stessa_selezione_di(configurazione.metodo))
        testo += " (stessa selezione di " + std::string(*uguale) + ")";
    return testo + " | SCORE AI: " + numero("%.1f", configurazione.score) + " pts";
}

std::string testo_scelta_contro_caso(const SceltaControCaso& confronto) {
    // The chance is shown as a whole count out of 100: 0.034 gives "3 volte" and 0.01 gives "1
    // volta".
    const long volte = std::lround(100.0 * confronto.probabilita_caso_migliore);
    std::string testo = "con numeri a caso la ricerca arriva a questo punteggio " +
                        std::to_string(volte) + (volte == 1 ? " volta" : " volte") + " su 100";
    // The text stops early when there is no runner-up, and again when there is no chance band.
    if (!confronto.secondo) return testo;
    const Configurazione& secondo = *confronto.secondo;
    testo += "; il distacco dal secondo (" + secondo.metodo + " su " + secondo.ruota + ", " +
             std::to_string(secondo.colpi) + " Colpi) è di " + format_eur(confronto.distacco) +
             " punti";
    if (!confronto.fascia_caso) return testo;
    // A gap exactly equal to the band counts as "dentro".
    return testo + ", " + (confronto.distacco <= *confronto.fascia_caso ? "dentro" : "oltre") +
           " la fascia del caso (±" + format_eur(*confronto.fascia_caso) + " punti)";
}

std::string testo_voce_colpi(int colpi, std::string_view metodo,
                             const Esito<PerformanceMetodo>& figure) {
    static constexpr std::array<std::string_view, 5> SIMBOLI = {"⚡", "🏆", "🛡️", "📐", "💎"};
    // colpi is clamped to 2..6 so the index stays in 0..4. The number printed is the unclamped
    // one, so 8 colpi shows 💎 with "8 COLPI".
    const auto posto = static_cast<std::size_t>(std::clamp(colpi, 2, 6) - 2);
    std::string testo = std::string(SIMBOLI[posto]) + " " + std::to_string(colpi) + " COLPI (" +
                        std::string(metodo);
    testo += figure ? " - ROI " + numero("%+.2f", figure->roi) + "% su tutte le ruote)"
                    : " - nessuna statistica)";
    return testo;
}

std::string testo_performance_storiche(const Esito<PerformanceMetodo>& statistiche, int colpi,
                                       Ruota ruota, const Esito<int>& stasi_ruota,
                                       std::optional<double> score) {
    // A failed statistics lookup replaces the whole line with its error. A failed stasi count only
    // replaces the stasi part.
    if (!statistiche) return "📊 " + statistiche.errore().errore;
    std::string testo = "📊 PERFORMANCE STORICHE (@ " + testo_colpi(colpi) +
                        ", tutte le ruote): Win Rate: " + numero("%.2f", statistiche->win_rate) +
                        "% | ROI: " + numero("%+.2f", statistiche->roi) + "% | ";
    if (score) testo += "Score AI: " + numero("%.1f", *score) + " pts | ";
    testo += "Stasi su " + maiuscolo(ruota.nome()) + ": ";
    return testo + (stasi_ruota ? testo_colpi(*stasi_ruota)
                                : "non calcolabile (" + stasi_ruota.errore().errore + ")");
}

std::string testo_budget_minimo(const PianoSpesa& piano, int colpi) {
    return "⚠️ Minimo 1ª Giocata: " + format_eur(piano.costo_base_assoluto) + " € | Totale " +
           testo_colpi(colpi) + ": " + format_eur(piano.costo_totale_assoluto) +
           " € | Cassa Consigliata: " + format_eur(piano.cassa_sicurezza_consigliata) + " €";
}

std::optional<std::string> problema_budget_wizard(std::string_view testo, const PianoSpesa& piano,
                                                  int colpi) {
    const std::string_view ripulito = senza_spazi_ai_lati(testo);
    // A leading '-' before an amount that otherwise parses is caught first. "-5" thus gets the
    // "maggiore di 0" message instead of the invalid-amount one, and zero does too.
    const bool negativo = ripulito.starts_with('-') && leggi_importo(ripulito.substr(1));
    const auto budget = leggi_importo(ripulito);
    if (negativo || (budget && *budget <= 0.0)) {
        return "⛔ Il budget deve essere maggiore di 0 €: la giocata minima per " +
               testo_colpi(colpi) + " costa " + format_eur(piano.costo_totale_assoluto) + " €.";
    }
    // The invalid-amount message receives the untrimmed text as typed.
    if (!budget) return messaggio_importo_non_valido(testo);
    // problema_budget runs before the minimum check, so an amount it rejects reports that problem
    // even if it is also below the minimum.
    if (auto oltre = problema_budget(*budget)) return oltre;
    // A budget exactly equal to the total cost passes.
    if (*budget < piano.costo_totale_assoluto) {
        return "⛔ Il budget di " + format_eur(*budget) +
               " € è sotto il minimo della giocata: per " + testo_colpi(colpi) +
               " servono almeno " + format_eur(piano.costo_totale_assoluto) + " €.";
    }
    return std::nullopt;
}

std::string testo_distinta_superata(std::string_view distinta) {
    return "⚠️ DISTINTA DELLA SCELTA PRECEDENTE: ruota, colpi o budget sono cambiati, quindi "
           "non "
           "vale per le scelte attuali. Premi \"⚡ Genera Distinta\" per quella nuova.\n\n" +
           std::string(distinta);
}

std::string testo_budget_proposto(const PianoSpesa& piano) {
    // The total cost is formatted with numero's two decimals, not format_eur.
    return numero("%.2f", piano.costo_totale_assoluto);
}

std::string testo_semaforo(const Semaforo& semaforo, bool scelta_della_ricerca) {
    std::string testo = std::string(simbolo_semaforo(semaforo.stato)) + " ";
    // The count text replaces the message only for the search's own choice and only when a count
    // exists.
    if (!scelta_della_ricerca || semaforo.conteggio.empty()) return testo + semaforo.messaggio;
    return testo + semaforo.conteggio + " Migliore di molte: il caso è accanto allo Score AI.";
}

// Exact matches only: any other state, including lowercase or empty, shows red.
std::string_view simbolo_semaforo(std::string_view stato) {
    if (stato == "VERDE") return "🟢";
    if (stato == "GIALLO") return "🟡";
    return "🔴";
}

}  // namespace quirenza
