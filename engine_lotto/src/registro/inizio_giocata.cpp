// SPDX-License-Identifier: GPL-3.0-or-later
// Where a bet's draws begin: on its recording day, without that day's draws that were already
// stored, with the same numbers, when it was recorded. The rows kept at recording are written
// as one line each, "Wheel;n1 n2 n3 n4 n5".
#include <algorithm>
#include <charconv>

#include "registro/registro_interno.h"

namespace quirenza::registro {

namespace {

std::string numeri_in_testo(const Cinquina& numeri) {
    std::string testo;
    for (const auto numero : numeri) {
        if (!testo.empty()) testo += ' ';
        testo += std::to_string(numero);
    }
    return testo;
}

std::optional<Cinquina> numeri_da_testo(std::string_view testo) {
    Cinquina numeri{};
    std::size_t letti = 0;
    const char* inizio = testo.data();
    const char* const fine = testo.data() + testo.size();
    while (inizio < fine && letti < numeri.size()) {
        int valore = 0;
        const auto [dopo, errore] = std::from_chars(inizio, fine, valore);
        if (errore != std::errc{} || valore < 1 || valore > 90) return std::nullopt;
        numeri[letti++] = static_cast<std::uint8_t>(valore);
        inizio = dopo < fine && *dopo == ' ' ? dopo + 1 : dopo;
    }
    if (letti != numeri.size() || inizio != fine) return std::nullopt;
    return numeri;
}

}  // namespace

std::string tenute_in_testo(std::span<const EstrazioneTenuta> tenute) {
    std::string testo;
    for (const EstrazioneTenuta& tenuta : tenute)
        testo += std::string(tenuta.ruota.nome()) + ';' + numeri_in_testo(tenuta.numeri) + '\n';
    return testo;
}

std::optional<std::vector<EstrazioneTenuta>> tenute_da_testo(std::string_view testo) {
    std::vector<EstrazioneTenuta> tenute;
    while (!testo.empty()) {
        const auto fine = testo.find('\n');
        const std::string_view riga = testo.substr(0, fine);
        testo.remove_prefix(fine == std::string_view::npos ? testo.size() : fine + 1);
        if (riga.empty()) continue;
        const auto separatore = riga.find(';');
        if (separatore == std::string_view::npos) return std::nullopt;
        const auto ruota = Ruota::da_testo(riga.substr(0, separatore));
        const auto numeri = numeri_da_testo(riga.substr(separatore + 1));
        if (!ruota || !numeri) return std::nullopt;
        tenute.push_back({*ruota, *numeri});
    }
    return tenute;
}

std::vector<EstrazioneTenuta> estrazioni_del_giorno(EstrazioniDatate& estrazioni,
                                                    const std::string& giorno,
                                                    std::span<const Ruota> ruote) {
    std::vector<EstrazioneTenuta> tenute;
    for (const Ruota ruota : ruote)
        if (const auto numeri = estrazioni.del_giorno(ruota, giorno))
            tenute.push_back({ruota, *numeri});
    return tenute;
}

bool giorno_escluso(EstrazioniDatate& estrazioni, const InizioGiocata& inizio, Ruota ruota) {
    const auto ancora_registrata = [&](const EstrazioneTenuta& tenuta) {
        return estrazioni.del_giorno(tenuta.ruota, inizio.giorno) == tenuta.numeri;
    };
    // The bet's own wheel decides when it was kept: a twin's row alone may be right while the
    // wheel's row was a mistake.
    for (const EstrazioneTenuta& tenuta : inizio.tenute)
        if (tenuta.ruota == ruota) return ancora_registrata(tenuta);
    return std::ranges::any_of(inizio.tenute, ancora_registrata);
}

}  // namespace quirenza::registro
