// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly spending limit (the only writer of the settings table) and the register's
// month and all-time figures.
#include "engine_lotto/registro/spesa_mensile.h"

#include <algorithm>
#include <cmath>

#include "db/database.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/motore_registro.h"
#include "testi.h"

namespace quirenza {

namespace {

constexpr const char* CREA_IMPOSTAZIONI =
    "CREATE TABLE IF NOT EXISTS impostazioni (chiave TEXT PRIMARY KEY, valore REAL)";
constexpr const char* ESISTE_IMPOSTAZIONI =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'impostazioni'";
constexpr const char* LEGGI_IMPOSTAZIONE = "SELECT valore FROM impostazioni WHERE chiave = ?";
constexpr const char* SCRIVI_IMPOSTAZIONE =
    "INSERT OR REPLACE INTO impostazioni (chiave, valore) VALUES (?, ?)";
constexpr const char* CANCELLA_IMPOSTAZIONE = "DELETE FROM impostazioni WHERE chiave = ?";
constexpr std::string_view CHIAVE_LIMITE = "limite_spesa_mensile";
// A month's limit above this is no limit a player sets for responsible play: a typing slip.
constexpr double LIMITE_MASSIMO = 1'000'000.0;

// True when the query returns at least one row.
bool esiste(const db::Connessione& connessione, const char* domanda) {
    db::Istruzione riga(connessione, domanda);
    return riga.passo();
}

// 12.5 becomes "+12.50%" and -3 becomes "-3.00%", so the sign is always shown.
std::string percento(double valore) {
    return testi::numero("%+.2f%%", valore);
}

std::string riga_riepilogo(std::string_view quando, const TotaliGiocate& cifre) {
    return std::string(quando) + ": giocati " + format_eur(cifre.spesa) + " €, vinti " +
           format_eur(cifre.incasso) + " €, netto " + format_eur(cifre.utile) + " €, ROI " +
           percento(cifre.roi);
}

}  // namespace

// A bet belongs to the month when its start date begins with `mese`, for example "YYYY-MM". A bet
// with no start date never matches a non-empty month. The all-time totals use every listed bet.
Esito<RiepilogoSpesa> riepilogo_spesa(const std::string& db_path, std::string_view mese) {
    const auto giocate = MotoreRegistro(db_path).elenca_giocate_crm(false);
    if (!giocate) return giocate.errore();
    std::vector<GiocataCrm> del_mese;
    for (const GiocataCrm& giocata : giocate.valore()) {
        if (giocata.data_inizio.value_or("").starts_with(mese)) del_mese.push_back(giocata);
    }
    return RiepilogoSpesa{totali_giocate(del_mese), totali_giocate(giocate.valore())};
}

Esito<std::optional<double>> leggi_limite_mensile(const std::string& db_path) {
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        // A database that has never had a limit saved has no settings table. That means no limit,
        // not an error; a stored null also means no limit.
        if (!esiste(connessione, ESISTE_IMPOSTAZIONI)) return std::optional<double>{};
        db::Istruzione leggi(connessione, LEGGI_IMPOSTAZIONE);
        leggi.lega(1, CHIAVE_LIMITE);
        if (!leggi.passo() || leggi.nullo(0)) return std::optional<double>{};
        return std::optional<double>{leggi.reale(0)};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

// An empty limit deletes the stored one. NaN, infinities, zero and negative amounts are refused,
// and so is anything above LIMITE_MASSIMO. The settings table is created inside the same
// transaction as the write.
Esito<bool> salva_limite_mensile(const std::string& db_path, std::optional<double> limite) {
    if (limite && !(std::isfinite(*limite) && *limite > 0)) {
        return Errore{"Il limite mensile deve essere un importo maggiore di zero."};
    }
    if (limite && *limite > LIMITE_MASSIMO) {
        return Errore{"Il limite mensile non può superare " + format_eur(LIMITE_MASSIMO) +
                      " €: controllare l'importo digitato."};
    }
    try {
        db::Connessione connessione(db_path);
        db::Transazione transazione(connessione);
        connessione.esegui(CREA_IMPOSTAZIONI);
        if (limite) {
            db::Istruzione(connessione, SCRIVI_IMPOSTAZIONE)
                .lega(1, CHIAVE_LIMITE)
                .lega(2, *limite)
                .esegui();
        } else {
            db::Istruzione(connessione, CANCELLA_IMPOSTAZIONE).lega(1, CHIAVE_LIMITE).esegui();
        }
        transazione.commit();
        return true;
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

std::optional<std::string> avviso_limite_mensile(std::optional<double> limite,
                                                 const ImpegnoMensile& impegno) {
    const double totale = impegno.totale();
    // Compares whole cents so that floating-point noise cannot raise a warning. With a limit of
    // 100 and a total of 100.004, both round to 10000 and no warning is given. Reaching the limit
    // exactly is allowed.
    if (!limite || std::llround(totale * 100) <= std::llround(*limite * 100)) return std::nullopt;
    std::string testo =
        "Questo mese hai già giocato " + format_eur(impegno.giocato_nel_mese) + " €";
    // The amount still committed by open bets is mentioned only when it is above zero.
    if (impegno.impegnato_aperte > 0)
        testo += " e le giocate in corso impegnano ancora fino a " +
                 format_eur(impegno.impegnato_aperte) + " €";
    return testo + ". Questa giocata impegna fino a " + format_eur(impegno.nuova_giocata) +
           " € sull'intera progressione: arriveresti a " + format_eur(totale) + " €, " +
           format_eur(totale - *limite) + " € oltre il tuo limite mensile di " +
           format_eur(*limite) + " €.\n\nVuoi registrarla comunque?";
}

// The first seven characters of `data` select the month. Without a limit it returns no warning and
// never lists the bets. Otherwise it adds this month's spending, what all open bets still commit,
// and the new bet's whole progression.
Esito<std::optional<std::string>> verifica_limite_mensile(const std::string& db_path,
                                                          std::string_view data,
                                                          double progressione) {
    const auto limite = leggi_limite_mensile(db_path);
    if (!limite) return limite.errore();
    if (!limite.valore()) return std::optional<std::string>{};
    const auto riepilogo = riepilogo_spesa(db_path, data.substr(0, 7));
    if (!riepilogo) return riepilogo.errore();
    return avviso_limite_mensile(
        limite.valore(), {riepilogo->mese.spesa, riepilogo->sempre.impegnato, progressione});
}

std::string testo_riepilogo_spesa(const RiepilogoSpesa& riepilogo, std::optional<double> limite) {
    std::string testo = riga_riepilogo("Questo mese", riepilogo.mese);
    if (limite) {
        // The amount left never goes below 0, even when the month's spending is already over the
        // limit.
        testo += " (limite " + format_eur(*limite) + " €, restano " +
                 format_eur(std::max(0.0, *limite - riepilogo.mese.spesa)) + " €)";
    }
    return testo + "\n" + riga_riepilogo("Da sempre", riepilogo.sempre);
}

}  // namespace quirenza
