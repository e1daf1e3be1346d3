// SPDX-License-Identifier: GPL-3.0-or-later
// aggiorna: the nightly update (conditional download, import, register advancement) with one
// summary, and optionally a desktop notification of it.
#include <memory>

#include "contesto.h"
#include "engine_lotto/acquisizione/aggiornamento_automatico.h"
#include "notifica_desktop.h"
#include "record_importazione.h"

namespace quirenza::cli {

namespace {

Json in_json(const NotaGiocata& nota) {
    return Json{{"id", nota.id}, {"motivo", nota.motivo}};
}

Json in_json(const GiocataChiusa& giocata) {
    return Json{{"id", giocata.id},
                {"ruota", giocata.ruota},
                {"stato", giocata.stato},
                {"colpo", giocata.colpo},
                {"netto", giocata.netto}};
}

Json in_json(const GiocataAvanzata& giocata) {
    return Json{{"id", giocata.id},
                {"ruota", giocata.ruota},
                {"colpo_da_giocare", giocata.colpo_da_giocare},
                {"max_colpi", giocata.max_colpi},
                {"costo_ambata", giocata.costo_ambata},
                {"costo_ticket", giocata.costo_ticket}};
}

// Turns a vector into a JSON array through the `in_json` overload for its element type. An empty
// vector gives [] rather than null.
template <class Voce>
Json elenco(const std::vector<Voce>& voci) {
    Json lista = Json::array();
    for (const Voce& voce : voci)
        lista.push_back(in_json(voce));
    return lista;
}

// Joins the lines with newlines and no trailing one, e.g. {"a", "b"} gives "a\nb".
std::string unite(const std::vector<std::string>& righe) {
    std::string testo;
    for (const std::string& riga : righe)
        testo += (testo.empty() ? "" : "\n") + riga;
    return testo;
}

// The notification text is always computed and put under "notifica" as title and lines. "inviata"
// appears only with --notifica, holding what `invia_notifica` returned.
Json riepilogo(const EsitoAggiornamentoAutomatico& esito, bool notifica) {
    const TestoNotifica testo = testo_notifica(esito);
    Json record{{"non_modificato", esito.importazione.non_modificato},
                {"archivio", record_importazione(esito.importazione)},
                {"chiuse", elenco(esito.chiuse)},
                {"avanzate", elenco(esito.avanzate)},
                {"in_attesa", elenco(esito.avanzamento.attese)},
                {"corrette", elenco(esito.avanzamento.corrette)},
                {"da_controllare", elenco(esito.avanzamento.da_controllare)}};
    Json avviso{{"titolo", testo.titolo}, {"righe", testo.righe}};
    if (notifica) avviso["inviata"] = invia_notifica(testo.titolo, unite(testo.righe));
    record["notifica"] = std::move(avviso);
    return record;
}

}  // namespace

void registra_comandi_aggiornamento(CLI::App& app, Contesto& contesto) {
    // The flag lives in a shared_ptr because CLI11 writes it while parsing and the callbacks read
    // it later, after this function has returned. Each lambda copy keeps it alive. `contesto` is
    // captured by reference and must outlive the run of `contesto.azione`.
    const auto notifica = std::make_shared<bool>(false);
    auto* aggiorna = app.add_subcommand(
        "aggiorna",
        "Aggiornamento notturno: scarica l'archivio se è cambiato, importa le nuove estrazioni, "
        "ricalcola la classifica e fa avanzare le giocate del registro");
    aggiorna->add_flag("--notifica", *notifica,
                       "Manda il riepilogo come notifica del desktop (nulla se non c'è)");
    // Parsing only stores the action in `contesto.azione`; the update itself runs when that action
    // is called.
    aggiorna->callback([&contesto, notifica] {
        contesto.azione = [&contesto, notifica] {
            return se_database_utilizzabile(contesto, [&contesto, notifica] {
                const auto esito = [&] {
                    // The guard is scoped to this immediately-invoked lambda, so it ends when the
                    // update returns, before the summary is printed.
                    const UscitaSuErrori riga_sync_su_stderr;
                    return aggiorna_archivio_e_registro(contesto.db_path,
                                                        ImpostazioniScaricamento::da_ambiente());
                }();
                if (!esito) {
                    // A failed update sends its error as a notification only under --notifica. The
                    // send's result is ignored and the status comes from `fallisci`.
                    if (*notifica) {
                        (void)invia_notifica("Quirenza Manager: aggiornamento non riuscito",
                                             esito.errore().errore);
                    }
                    return fallisci(esito.errore().errore);
                }
                return stampa(riepilogo(*esito, *notifica));
            });
        };
    });
}

}  // namespace quirenza::cli
