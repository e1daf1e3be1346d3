// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/biglietto_giocata.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/progressione_poste.h"

namespace quirenza {

namespace {

using Json = nlohmann::json;

// These three names are what gets stored for each progression; nome_progressione and
// progressione_da_nome both depend on them, so a new progression needs a name here and a case in
// both.
constexpr std::string_view PIANO = "piano";
constexpr std::string_view FISSA = "fissa";
constexpr std::string_view PER_SORTE = "per_sorte";

std::string_view nome_progressione(Progressione progressione) {
    switch (progressione) {
        case Progressione::piano:
            return PIANO;
        case Progressione::fissa:
            return FISSA;
        case Progressione::per_sorte:
            return PER_SORTE;
    }
    // Reached only for a value outside the three enumerators, which is then written out as piano.
    return PIANO;
}

// Reverse lookup by trying each enumerator in turn; an unknown name gives nullopt, which
// biglietto_da_json reports as an unknown progression.
std::optional<Progressione> progressione_da_nome(std::string_view nome) {
    for (const Progressione progressione :
         {Progressione::piano, Progressione::fissa, Progressione::per_sorte})
        if (nome_progressione(progressione) == nome) return progressione;
    return std::nullopt;
}

// Only stakes above zero are written, keyed by bet-type name, and "posizione" appears only when
// the row has one.
Json riga_in_json(const RigaBiglietto& riga) {
    Json ruote = Json::array();
    for (const Ruota ruota : riga.ruote)
        ruote.push_back(ruota.nome());
    Json poste = Json::object();
    for (const Sorte sorte : SORTI)
        if (riga.posta(sorte) > 0.0) poste[std::string(nome_sorte(sorte))] = riga.posta(sorte);
    Json json = {{"numeri", riga.numeri}, {"ruote", std::move(ruote)}, {"poste", std::move(poste)}};
    if (riga.posizione) json["posizione"] = *riga.posizione;
    return json;
}

// Shape errors come back as one Italian reason; the caller names the stored row.
struct RigaNonValida {
    std::string motivo;
};

// The value is read as a 64-bit integer before narrowing, so an out-of-range value such as 1e12 is
// rejected here instead of wrapping into a valid number.
int numero_della_riga(const Json& valore) {
    if (!valore.is_number_integer()) throw RigaNonValida{"un numero non è un intero"};
    const auto numero = valore.get<std::int64_t>();
    if (numero < NUMERO_MINIMO || numero > NUMERO_MASSIMO)
        throw RigaNonValida{"il numero " + std::to_string(numero) + " è fuori da 1-90"};
    return static_cast<int>(numero);
}

// Checks run in order: each number, then the count, then the wheels, then the stakes, then a
// positive total cost, then the optional position. A missing "numeri" or "ruote" key reads as an
// empty array and fails the emptiness check.
RigaBiglietto riga_da_json(const Json& json) {
    if (!json.is_object()) throw RigaNonValida{"una riga non è un oggetto"};
    RigaBiglietto riga;
    for (const Json& numero : json.value("numeri", Json::array())) {
        const int letto = numero_della_riga(numero);
        // Linear duplicate search, so [5, 5] throws "il numero 5 è ripetuto".
        if (std::ranges::find(riga.numeri, letto) != riga.numeri.end())
            throw RigaNonValida{"il numero " + std::to_string(letto) + " è ripetuto"};
        riga.numeri.push_back(letto);
    }
    if (riga.numeri.empty() ||
        riga.numeri.size() > static_cast<std::size_t>(LIMITI_GIOCO.numeri_massimi))
        throw RigaNonValida{"una riga non ha da 1 a 10 numeri"};
    for (const Json& nome : json.value("ruote", Json::array())) {
        const auto ruota =
            nome.is_string() ? Ruota::da_testo(nome.get<std::string>()) : std::nullopt;
        if (!ruota) throw RigaNonValida{"una ruota non è una ruota del Lotto"};
        riga.ruote.push_back(*ruota);
    }
    if (riga.ruote.empty()) throw RigaNonValida{"una riga non ha ruote"};
    const Json poste = json.value("poste", Json::object());
    // value() returns the stored value whenever the key exists, so a present non-object "poste"
    // reaches this check.
    if (!poste.is_object()) throw RigaNonValida{"le poste di una riga non sono leggibili"};
    for (const auto& [nome, posta] : poste.items()) {
        const auto sorte = sorte_da_testo(nome);
        // Each stake must name a known bet type and be a finite, non-negative number; a zero stake
        // passes here, but the cost check below still needs at least one stake above zero.
        if (!sorte || !posta.is_number() || !std::isfinite(posta.get<double>()) ||
            posta.get<double>() < 0.0)
            throw RigaNonValida{"la posta \"" + nome + "\" non è leggibile"};
        riga.poste[indice_sorte(*sorte)] = posta.get<double>();
    }
    if (riga.costo() <= 0.0) throw RigaNonValida{"una riga non ha poste"};
    if (json.contains("posizione")) {
        if (!json["posizione"].is_number_integer()) throw RigaNonValida{"posizione non valida"};
        riga.posizione = json["posizione"].get<int>();
    }
    return riga;
}

// One line's stakes at a scaled cost, each bet type keeping its share.
RigaBiglietto riga_scalata(const RigaBiglietto& riga, int colpo) {
    // The whole line cost goes through posta_scalata and every stake is multiplied by the same
    // factor: stakes 1 and 3 cost 4, and if posta_scalata returns 8 the factor is 2, giving 2 and
    // 6. A zero cost is returned unchanged to avoid dividing by zero.
    const double costo = riga.costo();
    if (costo <= 0.0) return riga;
    const double fattore = posta_scalata(costo, colpo) / costo;
    RigaBiglietto scalata = riga;
    for (double& posta : scalata.poste)
        posta *= fattore;
    return scalata;
}

// One line with each bet type's stake scaled on its own.
RigaBiglietto riga_scalata_per_sorte(const RigaBiglietto& riga, int colpo) {
    RigaBiglietto scalata = riga;
    // Zero stakes are skipped, so bet types not played stay at zero.
    for (double& posta : scalata.poste)
        if (posta > 0.0) posta = posta_di_sorte_scalata(posta, colpo);
    return scalata;
}

}  // namespace

// The version is written so that biglietto_da_json can reject tickets whose version does not
// match.
std::string biglietto_in_json(const BigliettoGiocata& giocata) {
    Json righe = Json::array();
    for (const RigaBiglietto& riga : giocata.biglietto.righe)
        righe.push_back(riga_in_json(riga));
    const Json json = {{"versione", VERSIONE_BIGLIETTO},
                       {"progressione", nome_progressione(giocata.progressione)},
                       {"righe", std::move(righe)}};
    return json.dump();
}

Esito<BigliettoGiocata> biglietto_da_json(std::string_view testo) {
    // Parsing with exceptions turned off yields a discarded value for malformed text instead of
    // throwing.
    const Json json = Json::parse(testo, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return Errore{"il biglietto registrato non è leggibile"};
    // A missing "versione" reads as 0 and is compared in the same way.
    if (json.value("versione", 0) != VERSIONE_BIGLIETTO)
        return Errore{"il biglietto registrato è di una versione sconosciuta"};
    BigliettoGiocata giocata;
    // A ticket with no "progressione" key is read as piano.
    const auto progressione = progressione_da_nome(json.value("progressione", std::string(PIANO)));
    if (!progressione) return Errore{"la progressione del biglietto registrato è sconosciuta"};
    giocata.progressione = *progressione;
    const Json righe = json.value("righe", Json::array());
    if (!righe.is_array() || righe.empty()) return Errore{"il biglietto registrato non ha righe"};
    // The first bad row rejects the whole ticket; shape errors carry their reason, while JSON type
    // errors are reported as unreadable.
    try {
        for (const Json& riga : righe)
            giocata.biglietto.righe.push_back(riga_da_json(riga));
    } catch (const RigaNonValida& e) {
        return Errore{"il biglietto registrato non è valido: " + e.motivo};
    } catch (const Json::exception&) {
        return Errore{"il biglietto registrato non è leggibile"};
    }
    return giocata;
}

Biglietto biglietto_del_colpo(const BigliettoGiocata& giocata, int colpo) {
    // The first shot is played as printed, whatever grid its stakes keep.
    if (giocata.progressione == Progressione::fissa || colpo <= 1) return giocata.biglietto;
    Biglietto scalato;
    scalato.righe.reserve(giocata.biglietto.righe.size());
    for (const RigaBiglietto& riga : giocata.biglietto.righe)
        scalato.righe.push_back(giocata.progressione == Progressione::per_sorte
                                    ? riga_scalata_per_sorte(riga, colpo)
                                    : riga_scalata(riga, colpo));
    return scalato;
}

// The scaled ticket is rebuilt on every call, so the cost always follows biglietto_del_colpo.
double costo_del_colpo(const BigliettoGiocata& giocata, int colpo) {
    return biglietto_del_colpo(giocata, colpo).costo();
}

// The range is inclusive: 1 to 3 sums shots 1, 2 and 3, and a start beyond the end gives 0.
double costo_dei_colpi(const BigliettoGiocata& giocata, int dal_colpo, int al_colpo) {
    double costo = 0.0;
    for (int colpo = dal_colpo; colpo <= al_colpo; ++colpo)
        costo += costo_del_colpo(giocata, colpo);
    return costo;
}

}  // namespace quirenza
