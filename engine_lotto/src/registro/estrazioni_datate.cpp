// SPDX-License-Identifier: GPL-3.0-or-later
// Valid draws with their date keys, straight from the archive table.
#include <algorithm>
#include <cctype>

#include "archivio/tabella_sql_estrazioni.h"
#include "engine_lotto/ruota.h"
#include "registro/registro_interno.h"

namespace quirenza::registro {

namespace {

// The wheel a stored name (already lower-cased and trimmed by the query) names, by its exact
// name only: what the draw cache matches too.
std::optional<std::size_t> indice_della_ruota(std::string_view nome_minuscolo) {
    // The lower-cased names are built once, on the first call, in the order of Ruota::tutte(). A
    // position found here is therefore the same index that indice_di gives and that tutte() uses
    // for its per-wheel vectors. Casting through unsigned char keeps std::tolower defined for
    // bytes above 127.
    static const std::vector<std::string> nomi = [] {
        std::vector<std::string> minuscoli;
        for (const Ruota ruota : Ruota::tutte()) {
            std::string nome(ruota.nome());
            for (char& c : nome)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            minuscoli.push_back(std::move(nome));
        }
        return minuscoli;
    }();
    // The match is exact and case-sensitive on the already lower-cased text, so a variant spelling
    // gives nullopt and tutte() skips that row.
    const auto trovato = std::ranges::find(nomi, nome_minuscolo);
    if (trovato == nomi.end()) return std::nullopt;
    return static_cast<std::size_t>(trovato - nomi.begin());
}

// The wheel's position in Ruota::tutte(), which is the same order indice_della_ruota uses, so it
// selects the matching per-wheel vector.
std::size_t indice_di(Ruota ruota) {
    const auto ruote = Ruota::tutte();
    return static_cast<std::size_t>(std::ranges::find(ruote, ruota) - ruote.begin());
}

// Date keys compare as plain strings, so this order is the chronological one only as far as the
// keys sort lexicographically.
bool prima_per_data(const EstrazioneDatata& a, const EstrazioneDatata& b) {
    return a.chiave_data < b.chiave_data;
}

// Every fingerprint starts from this 64-bit FNV-1a starting value. Each byte then goes through
// mescola.
constexpr std::uint64_t IMPRONTA_VUOTA = 0xcbf29ce484222325ULL;

// FNV-1a: cheap, and any change of a draw or of its date changes the value.
void mescola(std::uint64_t& impronta, unsigned char byte) {
    // XOR the byte first, then multiply by the FNV prime: that order is what makes this FNV-1a
    // rather than FNV-1.
    impronta ^= byte;
    impronta *= 0x100000001b3ULL;
}

// Feeds the text's bytes in order, so the same bytes in a different order give a different value.
void mescola(std::uint64_t& impronta, std::string_view testo) {
    for (const char c : testo)
        mescola(impronta, static_cast<unsigned char>(c));
}

}  // namespace

// The per-day statement is prepared once here, and del_giorno rebinds it for each query. The whole
// archive is read only later, when tutte() is first called.
EstrazioniDatate::EstrazioniDatate(const db::Connessione& connessione)
    : connessione_(connessione), per_giorno_(archivio::estrazioni_del_giorno(connessione)) {}

// Reads the archive on the first call only and caches the result in per_ruota_, so later calls
// return the same vectors. Column 0 holds the wheel name and column 1 the date key, and the
// numbers start at column 2. Rows with an unknown wheel, or numbers that cinquina_valida rejects,
// are dropped.
const EstrazioniDatate::PerRuota& EstrazioniDatate::tutte() {
    if (per_ruota_) return *per_ruota_;
    PerRuota lette(Ruota::tutte().size());
    db::Istruzione righe = archivio::estrazioni_datate_di_ogni_ruota(connessione_);
    while (righe.passo()) {
        const auto indice = indice_della_ruota(righe.testo_vista(0));
        if (!indice) continue;
        if (const auto numeri = cinquina_valida(righe, 2))
            lette[*indice].push_back({righe.testo(1), *numeri});
    }
    // Stored order kept among equal dates, so the last of each date is the one that counts.
    for (auto& della_ruota : lette) {
        // Rows are mostly stored in date order: the sort is then skipped.
        if (!std::ranges::is_sorted(della_ruota, prima_per_data))
            std::ranges::stable_sort(della_ruota, prima_per_data);
        // Collapses equal dates onto the last one. For keys k1, k2, k2′ in that order, k2′
        // overwrites k2 and the result is [k1, k2′].
        std::vector<EstrazioneDatata> una_per_data;
        una_per_data.reserve(della_ruota.size());
        for (auto& estrazione : della_ruota) {
            if (!una_per_data.empty() && una_per_data.back().chiave_data == estrazione.chiave_data)
                una_per_data.back() = std::move(estrazione);
            else
                una_per_data.push_back(std::move(estrazione));
        }
        della_ruota = std::move(una_per_data);
    }
    // The cache is set only once the lists are sorted and deduplicated. successive relies on that,
    // because its lower_bound needs sorted keys.
    per_ruota_ = std::move(lette);
    return *per_ruota_;
}

std::optional<EstrazioneDatata> EstrazioniDatate::ultima(Ruota ruota) {
    // The last element is the latest date, because tutte() returned the lists sorted.
    const auto& della_ruota = tutte()[indice_di(ruota)];
    if (della_ruota.empty()) return std::nullopt;
    return della_ruota.back();
}

std::span<const EstrazioneDatata> EstrazioniDatate::successive(Ruota ruota,
                                                               std::string_view dal_giorno) {
    const std::span<const EstrazioneDatata> della_ruota = tutte()[indice_di(ruota)];
    // Finds the first draw whose key is not below dal_giorno. For keys k1 < k2 < k3, asking from
    // k2, or from any key between k1 and k2, gives [k2, k3]. Asking from a key after k3 gives an
    // empty span.
    const auto inizio = std::ranges::lower_bound(
        della_ruota, dal_giorno, std::less<>{},
        [](const EstrazioneDatata& e) -> std::string_view { return e.chiave_data; });
    return della_ruota.subspan(static_cast<std::size_t>(inizio - della_ruota.begin()));
}

std::optional<Cinquina> EstrazioniDatate::del_giorno(Ruota ruota, const std::string& chiave_data) {
    // Once the archive is in memory, the answer comes from the sorted list: the draw exists only
    // if the first key at or after the day equals it exactly.
    if (per_ruota_) {
        const auto dal_giorno = successive(ruota, chiave_data);
        if (dal_giorno.empty() || dal_giorno.front().chiave_data != chiave_data)
            return std::nullopt;
        return dal_giorno.front().numeri;
    }
    // One day only, before the archive is read: through the date's index.
    auto indice = std::make_pair(ruota, chiave_data);
    // Answers are memoised per (wheel, date), misses included, since nullopt is stored too. A
    // repeated query for a missing day does not touch the database again.
    if (const auto trovata = del_giorno_.find(indice); trovata != del_giorno_.end()) {
        return trovata->second;
    }
    std::optional<Cinquina> risposta;
    // Resetting before binding lets a statement used by an earlier call run again. Parameter 1 is
    // the wheel name and parameter 2 the date key. The loop stops at the first row whose numbers
    // are valid, and the second reset leaves the statement ready for the next call.
    per_giorno_.reimposta();
    per_giorno_.lega(1, ruota.nome()).lega(2, std::string_view(chiave_data));
    while (!risposta && per_giorno_.passo())
        risposta = cinquina_valida(per_giorno_, 0);
    per_giorno_.reimposta();
    del_giorno_.emplace(std::move(indice), risposta);
    return risposta;
}

// Builds one fingerprint per wheel and month, where the month is the first seven characters of the
// date key. Each draw mixes in its date key and then its five numbers. Because the lists are
// sorted, each month appears once as a single run.
std::map<std::pair<Ruota, std::string>, std::uint64_t> EstrazioniDatate::impronte_mensili() {
    std::map<std::pair<Ruota, std::string>, std::uint64_t> impronte;
    const auto& per_ruota = tutte();
    for (std::size_t i = 0; i < per_ruota.size(); ++i) {
        // In date order, so each month's draws come one after the other.
        std::string_view mese;
        std::uint64_t impronta = IMPRONTA_VUOTA;
        // Nothing is stored while mese is still empty, so a wheel with no draws adds no entry.
        const auto chiudi_il_mese = [&] {
            if (!mese.empty())
                impronte.emplace(std::pair{Ruota::tutte()[i], std::string(mese)}, impronta);
        };
        for (const EstrazioneDatata& estrazione : per_ruota[i]) {
            const std::string_view di_questa =
                std::string_view(estrazione.chiave_data).substr(0, 7);
            if (di_questa != mese) {
                chiudi_il_mese();
                mese = di_questa;
                impronta = IMPRONTA_VUOTA;
            }
            mescola(impronta, estrazione.chiave_data);
            for (const auto numero : estrazione.numeri)
                mescola(impronta, numero);
        }
        chiudi_il_mese();
    }
    return impronte;
}

// Fills the 16 hex digits from right to left, four bits at a time. The string starts as all zeros,
// so leading zeros are kept. For example, a value whose low four bits are 0xF ends in 'f'.
std::string impronta_del_testo(std::string_view testo) {
    std::uint64_t impronta = IMPRONTA_VUOTA;
    mescola(impronta, testo);
    constexpr std::string_view CIFRE = "0123456789abcdef";
    std::string esadecimale(16, '0');
    for (std::size_t i = esadecimale.size(); i-- > 0; impronta >>= 4)
        esadecimale[i] = CIFRE[impronta & 0xF];
    return esadecimale;
}

}  // namespace quirenza::registro
