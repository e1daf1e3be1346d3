// SPDX-License-Identifier: GPL-3.0-or-later
// The manual held against the program: no section repeats a phrase the program contradicts,
// and every worked example's stakes, costs and wins are the ones the engine computes. Each
// expected line is built here from the engine's figures and must stand in the manual as written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archivio_sintetico.h"
#include "archivio_spedito.h"
#include "contenuto_manuale.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/pagamento_colpo.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/pianificazione/testi_wizard.h"
#include "engine_lotto/progressione_poste.h"
#include "engine_lotto/quote_biglietto.h"
#include "engine_lotto/registro/poste_colpo.h"
#include "engine_lotto/registro/rigioco.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/sistemi/quote_sistema.h"
#include "engine_lotto/sistemi/sistema.h"
#include "engine_lotto/statistiche/storico_biglietto.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "frasi_smentite.h"
#include "storico_pianificazione.h"

using namespace quirenza;
using tavenor::VoceManuale;

namespace {

// The 80-dash rule that frames each sub-heading above and below; paragrafo looks for it both to
// find a heading and to see where that heading's body stops.
const std::string REGOLA_TRATTINO(80, '-');

// One readable page: the title as the reader shows it, paired with its full text.
struct Sezione {
    std::string nome;
    std::string testo;
};

// Everything the reader can show: the welcome page, the release box and every section.
std::vector<Sezione> tutto_il_manuale() {
    // The welcome page and release box come first, then the Quick Start entries and then the full
    // manual's, in table order; sezione returns the first title match, so this order decides which
    // page a shared prefix finds.
    std::vector<Sezione> sezioni = {{"Benvenuto", tavenor::TESTO_BENVENUTO_INIZIALE},
                                    {"Info Release", tavenor::testo_info_release()}};
    const std::span<const VoceManuale> tabelle[] = {tavenor::SEZIONI_QUICK_START,
                                                    tavenor::SEZIONI_MANUALE_INTEGRALE};
    // Each table is a span held by value, so walking it reads the entries in place; only the
    // pushed Sezione copies the title and text.
    for (const auto tabella : tabelle) {
        for (const VoceManuale& voce : tabella)
            sezioni.push_back({std::string(voce.titolo), std::string(voce.testo)});
    }
    return sezioni;
}

// Rebuilds the whole manual on each call and returns the first section whose title begins with the
// prefix. With no match it records a non-fatal failure and returns an empty string, so every later
// contiene on it also fails and names what it looked for, instead of the test stopping.
std::string sezione(std::string_view inizio_titolo) {
    for (const Sezione& s : tutto_il_manuale()) {
        if (s.nome.starts_with(inizio_titolo)) return s.testo;
    }
    ADD_FAILURE() << "nessuna sezione " << inizio_titolo;
    return {};
}

// The text under a framed sub-heading, up to the next rule.
std::string paragrafo(const std::string& testo, std::string_view sottotitolo) {
    // The heading must sit exactly between two rules, each on its own line; a heading with other
    // spacing, or a rule of another length, is not found.
    const std::string cornice =
        REGOLA_TRATTINO + "\n" + std::string(sottotitolo) + "\n" + REGOLA_TRATTINO + "\n";
    const auto inizio = testo.find(cornice);
    if (inizio == std::string::npos) {
        ADD_FAILURE() << "manca il paragrafo " << sottotitolo;
        return {};
    }
    // The body starts just past the closing rule's newline, so the heading and its frame are left
    // out.
    const auto corpo = inizio + cornice.size();
    // The body stops before the newline that precedes the next rule, so that newline is not part
    // of it; with no rule after the heading the body runs to the end of the text.
    const auto fine = testo.find("\n" + REGOLA_TRATTINO + "\n", corpo);
    return testo.substr(corpo, fine == std::string::npos ? std::string::npos : fine - corpo);
}

// A non-fatal check, so one test reports every missing line, each tagged with where it was sought.
void contiene(const std::string& testo, const std::string& riga, std::string_view dove) {
    EXPECT_NE(testo.find(riga), std::string::npos) << dove << ": manca la riga\n" << riga;
}

// Money as the program writes it: the engine's format_eur figure followed by a space and the euro
// sign.
std::string euro(double valore) {
    return format_eur(valore) + " €";
}

// Only a strictly positive amount gets a leading plus; zero gets none, and a negative amount keeps
// whatever sign format_eur writes.
std::string euro_con_segno(double valore) {
    return (valore > 0 ? "+" : "") + euro(valore);
}

// Pads one-digit numbers with a leading zero: 7 gives "07", 83 stays "83".
std::string due_cifre(int numero) {
    return (numero < 10 ? "0" : "") + std::to_string(numero);
}

// Uppercases byte by byte; the unsigned char cast keeps bytes above 127 out of toupper as negative
// values.
std::string maiuscolo(std::string_view testo) {
    std::string copia(testo);
    std::ranges::transform(copia, copia.begin(), [](unsigned char c) { return std::toupper(c); });
    return copia;
}

// Each section is checked against each refuted phrase, and the reason it is refuted is printed
// with any hit.
TEST(FrasiSmentite, NessunaParteDelManualeLeRipete) {
    for (const Sezione& s : tutto_il_manuale()) {
        for (const auto& [frase, perche] : prova::FRASI_SMENTITE) {
            EXPECT_EQ(s.testo.find(frase), std::string::npos)
                << s.nome << " scrive \"" << frase << "\": " << perche;
        }
    }
}

// Figures taken from the real archive say up to which draw; that is the last draw shipped, so a
// newer shipped archive makes the manual's figures be taken again.
TEST(ArchivioDelManuale, IlManualeNominaLeEstrazioniSpedite) {
    // The last shipped draw date as the manual must write it after "fino al ".
    const std::string fino_al = "fino al " + data_leggibile(archivio_spedito::AL);
    contiene(sezione("🚀 1."),
             intero_con_migliaia(archivio_spedito::ESTRAZIONI) + " estrazioni dal " +
                 data_leggibile(archivio_spedito::DAL) + " al " +
                 data_leggibile(archivio_spedito::AL),
             "Quick Start 1");
    for (const Sezione& s : tutto_il_manuale()) {
        // Every "fino al " in every section is examined, the search restarting one character past
        // the last hit. A window as long as the expected phrase is cut at that spot; only when it
        // ends in a digit is it taken as a date, and then it must match exactly, so a stale date
        // fails while "fino al" followed by words is skipped.
        for (auto dove = s.testo.find("fino al "); dove != std::string::npos;
             dove = s.testo.find("fino al ", dove + 1)) {
            const std::string data = s.testo.substr(dove, fino_al.size());
            if (std::isdigit(static_cast<unsigned char>(data.back()))) {
                EXPECT_EQ(data, fino_al) << s.nome;
            }
        }
    }
}

// ---- figures of the official archive shipped with the program, recomputed on a copy of it

// The text with its lines joined, so a phrase wrapped at the margin reads as one.
std::string unito(std::string_view testo) {
    // Each newline, together with the spaces that indent the next line, becomes one space, so "a\n
    // b" reads "a b"; other spaces stay as they are, and a final newline leaves a trailing space.
    std::string piano;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if (testo[i] != '\n') {
            piano += testo[i];
            continue;
        }
        while (i + 1 < testo.size() && testo[i + 1] == ' ')
            ++i;
        piano += ' ';
    }
    return piano;
}

// Percentages use the same number format as money, so they carry the same decimals and separators.
std::string percentuale(double valore) {
    return format_eur(valore) + "%";
}

// Each test copies the shipped archive into a temporary folder and reloads the cache from that
// copy, so whatever the engine writes lands in the copy, not the shipped file. cartella_ is
// declared before db_, so it already exists when db_ asks it for a path.
class ArchivioSpedito : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(QUIRENZA_ARCHIVIO_SPEDITO, db_);
        LottoCacheManager().ricarica_cache(db_);
    }
    // Measured ROI of a method at a given number of shots; if no figures come back it records a
    // failure naming the method and returns 0.0 so the caller can go on.
    double roi(std::string_view metodo, int colpi) const {
        const auto figure = figure_misurate(db_, metodo, colpi);
        EXPECT_TRUE(figure) << metodo;
        return figure ? figure->roi : 0.0;
    }
    prova::CartellaTemporanea cartella_;
    const std::string db_ = cartella_.file("archivio_lotto.db");
};

// Each expected text comes from the same wizard-text functions the program uses, fed with the
// engine's own answers on the shipped archive, and is sought in the Quick Start 2 text with its
// lines joined.
TEST_F(ArchivioSpedito, BannerVoceDeiColpiESemaforoDelWizard) {
    const Strategy72Engine motore(db_);
    const std::string guida = unito(sezione("🤖 2."));
    const Configurazione migliore = motore.trova_configurazione_globale_ottimale();
    contiene(guida, testo_pilota_automatico(migliore), "Quick Start 2, banner");
    contiene(guida, testo_metodo_suggerito(migliore), "Quick Start 2, metodo");
    contiene(guida, testo_scelta_contro_caso(motore.confronta_scelta_col_caso(migliore)),
             "Quick Start 2, caso");

    // The configuration asked for with 3 is described by the shot-count entry with the 3-shot
    // figures measured for its own method.
    const Configurazione a_tre = motore.trova_configurazione_globale_ottimale(3);
    contiene(guida, testo_voce_colpi(3, a_tre.metodo, figure_misurate(db_, a_tre.metodo, 3)),
             "Quick Start 2, voce dei colpi");

    const Ruota nazionale = Ruota::di("Nazionale");
    // The traffic light for the Nazionale wheel with that method and 6; the manual must carry it
    // written both ways, with the flag true and with it false.
    const Semaforo luce = motore.calcola_stato_semaforo(nazionale, "Conway Knot 4D Engine", 6);
    contiene(guida, testo_semaforo(luce, true), "Quick Start 2, semaforo della scelta");
    contiene(guida, testo_semaforo(luce, false), "Quick Start 2, semaforo");
    // Cap 3 only has to quote the message up to its first " ("; if the message has none, find
    // gives npos and substr keeps the whole message.
    contiene(unito(sezione("🚦 Cap 3")), luce.messaggio.substr(0, luce.messaggio.find(" (")),
             "Cap 3, semaforo");
}

TEST_F(ArchivioSpedito, RoiDeiProfiliEDellaClassifica) {
    const std::string modelli = unito(sezione("📖 Cap 1"));
    // Benchmark profiles map to shot counts by position: entry 0 is checked at 2 shots, entry 1 at
    // 3, and so on.
    for (std::size_t i = 0; i < PROFILI_BENCHMARK.size(); ++i) {
        const int colpi = static_cast<int>(i) + 2;
        contiene(modelli,
                 "• " + std::to_string(colpi) + " COLPI - " + std::string(PROFILI_BENCHMARK[i]) +
                     ": ROI " + percentuale(roi(PROFILI_BENCHMARK[i], colpi)),
                 "Cap 1, ROI");
    }
    struct Riga {
        std::string_view metodo;
        int colpi = 0;
        double roi = 0.0;
    };
    // Every leaderboard method at every shot count from 2 to 6, so the chapter's range covers all
    // those rows.
    std::vector<Riga> righe;
    for (const std::string_view metodo : PROFILI_LEADERBOARD) {
        for (int colpi = 2; colpi <= 6; ++colpi)
            righe.push_back({metodo, colpi, roi(metodo, colpi)});
    }
    // On equal ROI minmax_element picks the first lowest row and the last highest, which decides
    // the method and shots named.
    const auto [peggiore, migliore] = std::ranges::minmax_element(righe, {}, &Riga::roi);
    const auto riga = [](const Riga& r) {
        return percentuale(r.roi) + " (" + std::string(r.metodo) + " a " + std::to_string(r.colpi) +
               " colpi)";
    };
    // The expected range reads like "da X% (metodo a 2 colpi) a Y% (metodo a 6 colpi)", lowest
    // first.
    contiene(unito(sezione("🏆 Cap 2")), "da " + riga(*peggiore) + " a " + riga(*migliore),
             "Cap 2, classifica");
}

// The Cap 11 slip: 12-34-56 on Napoli and Roma, 1,00 on the ambo and 0,50 on the terno, replayed
// over the copied archive.
TEST_F(ArchivioSpedito, SeLAvessiGiocataLaSchedinaDellEsempio) {
    RigaBiglietto riga;
    riga.numeri = {12, 34, 56};
    riga.ruote = {Ruota::di("Napoli"), Ruota::di("Roma")};
    riga.poste[indice_sorte(Sorte::ambo)] = 1.0;
    riga.poste[indice_sorte(Sorte::terno)] = 0.5;
    const auto storico = storico_biglietto(Biglietto{{riga}}, std::nullopt, db_);
    // Without a history there are no figures to build the sentence from, so the test stops here.
    ASSERT_TRUE(storico);
    contiene(unito(sezione("🎫 Cap 11")),
             "giocata su " + intero_con_migliaia(static_cast<std::size_t>(storico->estrazioni)) +
                 " serate, costa " + euro(storico->giocato) + " e vince " +
                 euro(storico->vinto_netto) + " netti (ROI " + percentuale(storico->roi()) +
                 "); le probabilità esatte danno in media " + euro(storico->atteso_netto) +
                 " netti, con uno scarto di " + euro(storico->deviazione_netta),
             "Cap 11, storico");
}

// ---- the worked examples of the examples chapter, booked by the register's own replay

struct Estratti {
    // The five numbers drawn on the example's wheel and the five drawn on its twin.
    std::array<std::uint8_t, 5> ruota;
    std::array<std::uint8_t, 5> gemella;
};

// Drawn numbers that touch nothing of any example's slip.
constexpr Estratti NULLA{{1, 2, 4, 5, 6}, {8, 9, 13, 14, 15}};

// One worked example of Cap 8. estrazioni holds one entry per shot actually played, so it is
// shorter than colpi when a shot wins early (example 1 plays 1 of 2, example 3 plays 3 of 4,
// example 4 plays 4 of 5); vincita is empty for examples that never win.
struct Esempio {
    std::string_view sottotitolo;
    Ruota ruota;
    int colpi;
    std::array<int, 2> fissi;
    std::vector<Terzina> terzine;
    double posta;  // first-shot stake of every ticket
    std::vector<Estratti> estrazioni;
    std::string_view vincita;  // what came out on the winning shot, as the manual tells it
};

// Built once on first call and shared by every test; FrequenzaDellAmboInTerzina reads entry 3,
// example 4.
const std::vector<Esempio>& esempi() {
    static const std::vector<Esempio> elenco = {
        {"ESEMPIO 1: KINETIC MOMENTUM ROTATION - MILANO - 2 COLPI",
         Ruota::di("Milano"),
         2,
         {17, 73},
         {{22, 35, 48}, {17, 73, 22}, {17, 73, 35}, {17, 73, 48}},
         1.0,
         {{{22, 48, 60, 61, 62}, NULLA.gemella}},
         "Escono 22 e 48 su MILANO: l'ambo della prima terzina"},
        {"ESEMPIO 2: THERMODYNAMIC RISK GUARD - BARI - 3 COLPI",
         Ruota::di("Bari"),
         3,
         {11, 79},
         {{24, 37, 50}, {50, 63, 76}, {11, 79, 24}, {11, 79, 37}, {11, 79, 50}},
         3.0,
         {NULLA, NULLA, NULLA},
         ""},
        {"ESEMPIO 3: QMC PHASE ROTATION - VENEZIA - 4 COLPI",
         Ruota::di("Venezia"),
         4,
         {7, 83},
         {{23, 34, 45}, {7, 83, 23}, {7, 83, 34}, {7, 83, 45}},
         2.0,
         {NULLA, NULLA, {NULLA.ruota, {7, 9, 13, 14, 15}}},
         "Esce il 07 su BARI, la gemella: l'ambata di BARI (metà posta sul 07)"},
        {"ESEMPIO 4: TDA VIETORIS-RIPS PERSISTENCE - NAPOLI - 5 COLPI",
         Ruota::di("Napoli"),
         5,
         {26, 64},
         {{31, 44, 57}, {44, 57, 70}, {26, 64, 31}, {26, 64, 44}, {26, 64, 57}, {26, 64, 70}},
         1.0,
         {NULLA, NULLA, NULLA, {{57, 70, 60, 61, 62}, NULLA.gemella}},
         "Escono 57 e 70 su NAPOLI: l'ambo della seconda terzina"},
        {"ESEMPIO 5: CONWAY KNOT 4D ENGINE - ROMA - 6 COLPI",
         Ruota::di("Roma"),
         6,
         {19, 71},
         {{28, 41, 54}, {19, 71, 28}, {19, 71, 41}, {19, 71, 54}, {19, 71, 66}},
         1.0,
         {NULLA, NULLA, NULLA, NULLA, NULLA, NULLA},
         ""},
    };
    return elenco;
}

// The slip as the reader sees it: the two fixed numbers, every triplet, and one first-shot stake
// used for both the ambata and the tickets.
DistintaLetta distinta_dell_esempio(const Esempio& esempio) {
    DistintaLetta distinta;
    distinta.fissi = {esempio.fissi[0], esempio.fissi[1]};
    distinta.ticket = esempio.terzine;
    distinta.posta_ambata = esempio.posta;
    distinta.posta_ticket = esempio.posta;
    return distinta;
}

// A triplet as the manual prints it, e.g. "[ 07 - 83 - 23 ]".
std::string terzina(const Terzina& t) {
    return "[ " + due_cifre(t[0]) + " - " + due_cifre(t[1]) + " - " + due_cifre(t[2]) + " ]";
}

// "• Distinta: ambate 17 e 73 su MILANO e NAPOLI; terzine su MILANO:" and the tickets, three
// to a line.
std::string righe_distinta(const Esempio& esempio) {
    // For example 1 this begins "• Distinta: ambata 17-73 su MILANO e su " followed by the twin's
    // name in capitals, then "; 4 terzine su MILANO:".
    std::string testo = "• Distinta: ambata " + due_cifre(esempio.fissi[0]) + "-" +
                        due_cifre(esempio.fissi[1]) + " su " + maiuscolo(esempio.ruota.nome()) +
                        " e su " + maiuscolo(esempio.ruota.gemella().nome()) + "; " +
                        std::to_string(esempio.terzine.size()) + " terzine su " +
                        maiuscolo(esempio.ruota.nome()) + ":";
    // A newline plus two spaces comes before the 1st, 4th, 7th... triplet and a single space
    // before the others, so four triplets make one line of three and one of one.
    for (std::size_t i = 0; i < esempio.terzine.size(); ++i) {
        testo += (i % 3 == 0 ? "\n  " : " ") + terzina(esempio.terzine[i]);
    }
    return testo + "\n";
}

// Both stakes equal the example's posta, played with Progressione::piano.
BigliettoGiocata biglietto_dell_esempio(const Esempio& esempio) {
    return {biglietto_della_distinta(esempio.fissi, esempio.terzine, esempio.ruota, esempio.posta,
                                     esempio.posta),
            Progressione::piano};
}

// Stakes for the shot come from poste_del_colpo and its cost from costo_del_colpo; a winning shot
// ends in "." because the prize line follows, a losing one in "; nessun premio.".
std::string riga_colpo(const BigliettoGiocata& biglietto, int colpo, bool vinto) {
    const PosteColpo poste = poste_del_colpo(biglietto, colpo);
    return "• Colpo " + std::to_string(colpo) + ": ambate a " + euro(poste.ambata) +
           ", terzine a " + euro(poste.ticket) + ", costo " +
           euro(costo_del_colpo(biglietto, colpo)) + (vinto ? ".\n" : "; nessun premio.\n");
}

// Every figured line of one example, in the manual's order.
std::string righe_attese(const Esempio& esempio) {
    const DistintaLetta distinta = distinta_dell_esempio(esempio);
    const BigliettoGiocata biglietto = biglietto_dell_esempio(esempio);
    std::vector<EstrazioneDelColpo> estrazioni;
    for (const Estratti& e : esempio.estrazioni) {
        // Every shot gets the same fixed date, and only the example's wheel and its twin are
        // filled in.
        EstrazioneDelColpo estrazione{"2026-12-01", {}};
        estrazione.serata.imposta(esempio.ruota, e.ruota);
        estrazione.serata.imposta(esempio.ruota.gemella(), e.gemella);
        estrazioni.push_back(std::move(estrazione));
    }
    // The register's replay gives the final state and the totals, seeded with the number of shots
    // and the first shot's cost; nothing here adds them up.
    const ContiGiocata conti =
        rigioca_giocata({biglietto, esempio.colpi, costo_del_colpo(biglietto, 1)}, estrazioni);

    std::string testo = righe_distinta(esempio);
    for (std::size_t k = 0; k < estrazioni.size(); ++k) {
        const int colpo = static_cast<int>(k) + 1;
        // Each shot is paid on its own ticket for that shot, and the prize line is written only
        // when it wins.
        const PagamentoBiglietto pagato =
            paga_biglietto(biglietto_del_colpo(biglietto, colpo), estrazioni[k].serata);
        testo += riga_colpo(biglietto, colpo, pagato.vinto());
        if (pagato.vinto())
            testo += "  " + std::string(esempio.vincita) + " paga " + euro(pagato.netto) + ".\n";
    }
    // Net is incasso minus spesa, with a plus sign only when positive.
    testo += "• Registro: " + conti.stato + ", spesa " + euro(conti.spesa) + ", incasso " +
             euro(conti.incasso) + ", netto " + euro_con_segno(conti.incasso - conti.spesa) + ".\n";
    // The no-prize chance is rounded to a whole percent with lround, e.g. 0.874 gives 87; the
    // return per euro is printed per 100 €.
    const double senza_premi = probabilita_colpo_senza_premi(distinta.fissi, distinta.ticket);
    const double rendimento =
        rendimento_distinta(esempio.posta, esempio.posta, static_cast<int>(esempio.terzine.size()));
    testo += "• Un colpo di questa distinta non paga nulla " +
             std::to_string(std::lround(senza_premi * 100)) + " volte su 100; in media\n  rende " +
             euro(rendimento * 100) + " ogni 100 € giocati.\n";
    return testo;
}

// Each example's whole block must stand verbatim in its paragraph, so line breaks, indents and
// line order all count.
TEST(EsempiDelManuale, CifreDelRegistroPerOgniEsempio) {
    const std::string capitolo = sezione("🎯 Cap 8");
    for (const Esempio& esempio : esempi()) {
        contiene(paragrafo(capitolo, esempio.sottotitolo), righe_attese(esempio),
                 esempio.sottotitolo);
    }
}

// The chapter's closing figures: what the two kinds of ticket return on average, exactly.
TEST(EsempiDelManuale, RendimentiEsattiDelleDueGiocate) {
    // Per-euro returns scaled to 100 €; Cap 8 and Cap 10 must carry the identical sentence.
    const std::string righe = "ogni 100 € giocati tornano in media " +
                              euro(rendimento_ambata() * 100) + " sull'ambata e " +
                              euro(rendimento_terzina() * 100) + " su una terzina";
    contiene(sezione("🎯 Cap 8"), righe, "Cap 8");
    contiene(sezione("🛟 Cap 10"), righe, "Cap 10");
}

TEST(EsempiDelManuale, FrequenzaDellAmboInTerzina) {
    // The average wait is the reciprocal of the probability rounded to the nearest integer; a
    // probability of 0.01 would give 100.
    const long ogni = std::lround(1.0 / probabilita_ambo_terzina());
    contiene(
        paragrafo(sezione("🎯 Cap 8"), esempi()[3].sottotitolo),
        "L'ambo in una terzina arriva in media una volta ogni " + std::to_string(ogni) + " colpi",
        "Cap 8, esempio 4");
}

// The help chapter and the welcome page name the helpline and the age limit; the welcome page
// sends the reader to the chapter.
TEST(AiutoDelManuale, NumeroVerdeEMaggioreEtaNelCapitoloENelBenvenuto) {
    // Helpline name, number and age limit must appear both in Cap 10 and on the welcome page; the
    // release box only has to carry the number.
    const std::string linea_verde =
        "Telefono Verde Nazionale per le problematiche legate al Gioco d'Azzardo";
    const std::string numero = "800 558 822";
    for (const std::string& testo : {sezione("🛟 Cap 10"), tavenor::TESTO_BENVENUTO_INIZIALE}) {
        contiene(testo, linea_verde, "aiuto");
        contiene(testo, numero, "aiuto");
        contiene(testo, "maggiorenni (18+)", "aiuto");
    }
    contiene(tavenor::TESTO_BENVENUTO_INIZIALE,
             "limite di spesa mensile nel registro (Capitolo 10)", "Benvenuto");
    contiene(tavenor::testo_info_release(), numero, "Info Release");
}

// ---- the player's own ticket: odds and payments as the ticket type computes them

TEST(SchedinaDelManuale, RendimentiPerSorteEdEsempio) {
    const std::string capitolo = sezione("🎫 Cap 11");
    // Three spaces and the name, padded with spaces to 27 characters (resize cuts a longer one),
    // then the return per 100 € and a newline, so the column lines up.
    const auto riga_rendimento = [](std::string_view nome, double rendimento) {
        std::string riga = "   " + std::string(nome);
        riga.resize(27, ' ');
        return riga + euro(rendimento * 100) + "\n";
    };
    // One line for every sorte in SORTI, plus the variant that rendimento_netto_sorte gives for
    // estratto when called with true.
    for (const Sorte sorte : SORTI)
        contiene(capitolo, riga_rendimento(nome_sorte(sorte), rendimento_netto_sorte(sorte)),
                 "Cap 11, rendimenti");
    contiene(capitolo,
             riga_rendimento("estratto determinato", rendimento_netto_sorte(Sorte::estratto, true)),
             "Cap 11, rendimenti");

    // The same slip as the archive history test, here priced only from its odds.
    RigaBiglietto riga;
    riga.numeri = {12, 34, 56};
    riga.ruote = {Ruota::di("Napoli"), Ruota::di("Roma")};
    riga.poste[indice_sorte(Sorte::ambo)] = 1.0;
    riga.poste[indice_sorte(Sorte::terno)] = 0.5;
    const Biglietto biglietto{{riga}};
    const QuoteBiglietto quote = quote_biglietto(biglietto);
    contiene(capitolo, "• Costo della schedina: " + euro(biglietto.costo()) + ".", "Cap 11");
    contiene(capitolo,
             "vince qualcosa " + format_eur(quote.probabilita_vincita * 100) + " volte su 100",
             "Cap 11");
    // Index 0 is read as the ambo and index 1 as the terno; the assert stops the test before any
    // out-of-range read.
    ASSERT_EQ(quote.per_sorte.size(), 2U);
    contiene(capitolo,
             "tornano in media " + euro(quote.rendimento_netto_per_100()) + ": " +
                 euro(quote.per_sorte[0].rendimento_netto_per_100) + " sull'ambo e " +
                 euro(quote.per_sorte[1].rendimento_netto_per_100) + "\n  sul terno",
             "Cap 11");

    // Napoli draws 12 and 34 but not 56, so only the ambo wins; Roma draws none of the slip's
    // numbers.
    EstrazioniSerata serata;
    const std::array<std::uint8_t, 5> napoli = {12, 34, 1, 2, 4};
    serata.imposta(Ruota::di("Napoli"), napoli);
    serata.imposta(Ruota::di("Roma"), NULLA.gemella);
    const PagamentoBiglietto pagato = paga_biglietto(biglietto, serata);
    contiene(capitolo,
             "l'ambo vince " + euro(pagato.lordo) + " lordi, " + euro(pagato.netto) + " netti",
             "Cap 11");
}

// ---- systems: the example built, verified and priced by the engine

TEST(SistemiDelManuale, EsempioCostruitoVerificatoEPrezzato) {
    const std::string capitolo = sezione("🧮 Cap 12");
    const std::vector<int> numeri = {5, 17, 23, 42, 61, 77, 90};
    // Builds the 7-number system in triplets; on failure it records one and returns an empty
    // Sistema, so the counts below read zero instead of crashing.
    const auto costruisci = [&](std::optional<sistemi::Garanzia> garanzia) {
        auto sistema = sistemi::costruisci_sistema({numeri, 3, garanzia}, {});
        EXPECT_TRUE(sistema);
        return sistema ? *sistema : sistemi::Sistema{};
    };
    const sistemi::Garanzia ambo_se_escono_2{2, 2};
    // The reduced system with the guarantee the test names ambo_se_escono_2, priced with that
    // guarantee's default stakes.
    const sistemi::Sistema ridotto = costruisci(ambo_se_escono_2);
    const auto poste = sistemi::puntate_predefinite(ambo_se_escono_2);
    std::string biglietti;
    // Each ticket on its own line indented three spaces; the whole block must appear in this
    // order.
    for (const auto& biglietto : ridotto.biglietti)
        biglietti += "   " + sistemi::testo_biglietto(biglietto) + "\n";
    contiene(capitolo, biglietti, "Cap 12, biglietti");
    contiene(unito(capitolo),
             std::to_string(ridotto.biglietti.size()) + " terzine, " +
                 sistemi::testo_verifica(ridotto) + ", quante ne chiede il limite inferiore (" +
                 std::to_string(ridotto.limite_inferiore) + ")",
             "Cap 12, verifica");
    contiene(unito(capitolo), sistemi::riepilogo_sistema(ridotto, poste, 1), "Cap 12, riepilogo");

    const sistemi::Sistema integrale = costruisci(std::nullopt);
    // The full system is priced with the same stakes on Bari alone.
    const double costo_integrale =
        sistemi::biglietto_del_sistema(integrale, poste, std::array{Ruota::di("Bari")}).costo();
    contiene(unito(capitolo),
             "L'integrale degli stessi 7 numeri in terzine ha " +
                 std::to_string(integrale.biglietti.size()) + " biglietti e costa " +
                 euro(costo_integrale),
             "Cap 12, integrale");
    // The 20-number phrase adds the quoted condition; the 10-number one reuses it with " nello ".
    for (const auto& [v, testo] :
         {std::pair{20, "Con 20 numeri"}, std::pair{10, "con 10 numeri"}}) {
        contiene(
            unito(capitolo),
            std::string(testo) +
                (v == 20 ? " scelti, \"almeno 3 estratti su una ruota\" capita nel " : " nello ") +
                percentuale(sistemi::probabilita_condizione(v, 3) * 100),
            "Cap 12, condizione");
    }
}

// ---- the spending plan and the prizes, computed

std::string importo_colonna(double valore, int larghezza) {
    // Right-aligns an amount to the given width; a longer amount is never cut, so "1,00" in width
    // 10 gets six leading spaces.
    std::string testo = format_eur(valore);
    return std::string(static_cast<std::size_t>(
                           std::max<int>(0, larghezza - static_cast<int>(testo.size()))),
                       ' ') +
           testo;
}

// The least a progression can cost: scaled costs at unit stakes summed from shot 1 to colpi; zero
// when colpi is below 1.
double minimo_progressione(int terzine, int colpi) {
    double totale = 0.0;
    for (int colpo = 1; colpo <= colpi; ++colpo)
        totale += costo_colpo_scalato(1.0, 1.0, terzine, colpo);
    return totale;
}

TEST(PianoDiSpesaDelManuale, TabellaEdEsempioCalcolatiDalMotore) {
    const std::string capitolo = sezione("📊 Cap 6");
    // A table row: eight spaces, the triplet count, eleven spaces, that count plus two, then the
    // cumulative minimum for 1 to 6 shots, the first column 13 wide and the others 10.
    for (int terzine = 2; terzine <= 6; ++terzine) {
        std::string riga = std::string(8, ' ') + std::to_string(terzine) + std::string(11, ' ') +
                           std::to_string(terzine + 2);
        for (int colpi = 1; colpi <= 6; ++colpi)
            riga += importo_colonna(minimo_progressione(terzine, colpi), colpi == 1 ? 13 : 10);
        contiene(capitolo, riga + "\n", "Cap 6, tabella dei minimi");
    }
    // The worked case uses 6 triplets over 3 shots; the suggested cash is three times that total.
    const auto costo = [](int colpo) { return euro(costo_colpo_scalato(1.0, 1.0, 6, colpo)); };
    contiene(capitolo,
             "colpi: " + costo(1) + " + " + costo(2) + " + " + costo(3) + " = " +
                 euro(minimo_progressione(6, 3)),
             "Cap 6, esempio");
    contiene(capitolo,
             "cassa consigliata = 3 x " + format_eur(minimo_progressione(6, 3)) + " = " +
                 euro(3 * minimo_progressione(6, 3)),
             "Cap 6, esempio");
    contiene(capitolo,
             euro(costo_colpo_scalato(1.0, 1.0, 10, 1)) + " al primo colpo, " +
                 euro(minimo_progressione(10, 6)) + " per 6 colpi, " +
                 euro(3 * minimo_progressione(10, 6)) + " di cassa",
             "Cap 6, piano senza pronostico");

    // The stake row for shots 1 to 6 at a unit first stake, each 8 wide under the header.
    std::string poste =
        "   Colpo           1       2       3       4       5       6 (e oltre)\n"
        "   Posta (€)";
    for (int colpo = 1; colpo <= 6; ++colpo)
        poste += importo_colonna(posta_scalata(1.0, colpo), 8);
    contiene(sezione("⚡ 4."), poste + "\n", "Quick Start 4, poste");
    contiene(sezione("⚡ 4."),
             "costa " + euro(costo_colpo_scalato(1.0, 1.0, 5, 1)) + " al colpo 1, " +
                 euro(costo_colpo_scalato(1.0, 1.0, 5, 2)) + " al colpo 2 e " +
                 euro(costo_colpo_scalato(1.0, 1.0, 5, 3)) + " al colpo 3",
             "Quick Start 4, esempio");
}

TEST(PremiDelManuale, AmbataDellaDistintaPagaMetaPostaSulFissoUscito) {
    // Ambata only, with no triplets, and the twin draws nothing, so only the fixed numbers drawn
    // on the wheel decide the prize: one fixed drawn, then both.
    const std::array<int, 2> fissi = {7, 83};
    const std::array<std::uint8_t, 5> con_il_7 = {7, 9, 13, 14, 15};
    const std::array<std::uint8_t, 5> con_entrambi = {7, 83, 13, 14, 15};
    const NumeriEstratti nulla(NULLA.gemella);
    const auto paga = [&](const std::array<std::uint8_t, 5>& ruota) {
        return euro(paga_colpo(fissi, {}, NumeriEstratti(ruota), nulla, 1.0, 1.0).incasso);
    };
    const std::string capitolo = sezione("📊 Cap 6");
    contiene(capitolo, "un biglietto di ambata da 1,00 € paga " + paga(con_il_7), "Cap 6");
    contiene(capitolo, paga(con_entrambi) + " se escono entrambi", "Cap 6");
    const Terzina t = {23, 34, 45};
    // One triplet and no fixed numbers: two of its numbers drawn give the ambo, all three the
    // terno.
    const auto paga_terzina = [&](const std::array<std::uint8_t, 5>& ruota) {
        return euro(
            paga_colpo({}, std::span(&t, 1), NumeriEstratti(ruota), nulla, 1.0, 1.0).incasso);
    };
    contiene(capitolo, "un ambo rende " + paga_terzina({23, 34, 1, 2, 4}), "Cap 6");
    contiene(capitolo, "il terno rende " + paga_terzina({23, 34, 45, 1, 2}), "Cap 6");
}

// ---- the wizard's plan and slip on an archive whose forecast is known

class WizardDelManuale : public ::testing::Test {
protected:
    // A synthetic archive holding only Bari and Venezia, whose forecast is known, played with the
    // default profile.
    void SetUp() override { prova::scrivi_ruote_cinque_ticket(db_, {"Bari", "Venezia"}); }
    prova::CartellaTemporanea cartella_;
    const std::string db_ = cartella_.file("archivio_lotto.db");
    static constexpr std::string_view PROFILO = PROFILO_PREDEFINITO;
};

TEST_F(WizardDelManuale, PianoBudgetEDistintaComeLiScriveIlMotore) {
    const Strategy72Engine motore(db_);
    const Ruota bari = Ruota::di("Bari");
    // Minimum spending plan for Bari at 3; its line must stand in Quick Start 2 indented three
    // spaces.
    const PianoSpesa piano = motore.calcola_piano_spesa_minima(bari, PROFILO, 3);
    const std::string guida_wizard = sezione("🤖 2.");
    contiene(guida_wizard, "   " + testo_budget_minimo(piano, 3) + "\n", "Quick Start 2, piano");

    // With 100 € the stakes rise; the expected text keeps the manual's own line breaks because
    // this chapter is not joined.
    const auto scalata = motore.genera_suggerimento_completo_ponderato(bari, PROFILO, 100.0, 3);
    ASSERT_TRUE(scalata);
    const double colpo2 = posta_scalata(scalata->costo_tkt, 2);
    const double colpo3 = posta_scalata(scalata->costo_tkt, 3);
    contiene(guida_wizard,
             "le poste salgono a " + euro(scalata->costo_tkt) + " per\nbiglietto (progressione " +
                 format_eur(scalata->costo_tkt) + " -> " + format_eur(colpo2) + " -> " +
                 euro(colpo3) + "), il primo colpo costa " + euro(scalata->costo_effettivo) +
                 " e l'intera\nprogressione " + euro(scalata->costo_totale_progressione),
             "Quick Start 2, budget");

    // Funded with exactly the minimum plan's total, so the slip is the smallest one the wizard
    // writes.
    const auto minima = motore.genera_suggerimento_completo_ponderato(
        bari, PROFILO, piano.costo_totale_assoluto, 3);
    ASSERT_TRUE(minima);
    std::string rientrata;
    std::string_view resto = minima->spiegazione_testuale;
    // Reindents the explanation: each non-empty line gets three spaces, empty lines stay empty,
    // and every line ends with a newline, the last one too.
    while (!resto.empty()) {
        const auto fine = resto.find('\n');
        const std::string_view riga = resto.substr(0, fine);
        rientrata += (riga.empty() ? "" : "   ") + std::string(riga) + "\n";
        resto = fine == std::string_view::npos ? std::string_view{} : resto.substr(fine + 1);
    }
    contiene(sezione("📝 3."), rientrata, "Quick Start 3, distinta");
}

TEST_F(WizardDelManuale, QuoteDelBasketComeLeScriveIlRiepilogo) {
    // Writes Bari, Milano and Roma into the archive before the basket is split over them with 120
    // € at 3.
    prova::scrivi_ruote_cinque_ticket(db_, {"Bari", "Milano", "Roma"});
    const std::array ruote = {Ruota::di("Bari"), Ruota::di("Milano"), Ruota::di("Roma")};
    const Basket basket = Strategy72Engine(db_).genera_basket_portfolio(ruote, PROFILO, 120.0, 3);
    const std::string capitolo =
        paragrafo(sezione("💼 Cap 5"), "5.2 I PESI: INDICE DI SHARPE STORICO");
    for (const Ruota ruota : ruote) {
        // Each wheel's "Quota Budget" line is cut from the summary through its newline and must
        // appear in 5.2 indented three spaces.
        const std::string inizio = "• " + maiuscolo(ruota.nome()) + ": Quota Budget";
        const auto dove = basket.spiegazione_testuale.find(inizio);
        ASSERT_NE(dove, std::string::npos) << inizio;
        const auto fine = basket.spiegazione_testuale.find('\n', dove);
        contiene(capitolo, "   " + basket.spiegazione_testuale.substr(dove, fine - dove + 1),
                 "Cap 5, quote");
    }
}

}  // namespace
