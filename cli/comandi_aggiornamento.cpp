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

Json in_json(const std::vector<NotaGiocata>& note) {
    Json elenco = Json::array();
    for (const NotaGiocata& nota : note)
        elenco.push_back(Json{{"id", nota.id}, {"motivo", nota.motivo}});
    return elenco;
}

Json in_json(const std::vector<GiocataChiusa>& chiuse) {
    Json elenco = Json::array();
    for (const GiocataChiusa& giocata : chiuse) {
        elenco.push_back(Json{{"id", giocata.id},
                              {"ruota", giocata.ruota},
                              {"stato", giocata.stato},
                              {"colpo", giocata.colpo},
                              {"netto", giocata.netto}});
    }
    return elenco;
}

Json in_json(const std::vector<GiocataAvanzata>& avanzate) {
    Json elenco = Json::array();
    for (const GiocataAvanzata& giocata : avanzate) {
        elenco.push_back(Json{{"id", giocata.id},
                              {"ruota", giocata.ruota},
                              {"colpo_da_giocare", giocata.colpo_da_giocare},
                              {"max_colpi", giocata.max_colpi},
                              {"costo_ambata", giocata.costo_ambata},
                              {"costo_ticket", giocata.costo_ticket}});
    }
    return elenco;
}

std::string unite(const std::vector<std::string>& righe) {
    std::string testo;
    for (const std::string& riga : righe)
        testo += (testo.empty() ? "" : "\n") + riga;
    return testo;
}

Json riepilogo(const EsitoAggiornamentoAutomatico& esito, bool notifica) {
    const TestoNotifica testo = testo_notifica(esito);
    Json record{{"non_modificato", esito.importazione.non_modificato},
                {"archivio", record_importazione(esito.importazione)},
                {"chiuse", in_json(esito.chiuse)},
                {"avanzate", in_json(esito.avanzate)},
                {"in_attesa", in_json(esito.avanzamento.attese)},
                {"corrette", in_json(esito.avanzamento.corrette)},
                {"da_controllare", in_json(esito.avanzamento.da_controllare)}};
    Json avviso{{"titolo", testo.titolo}, {"righe", testo.righe}};
    if (notifica) avviso["inviata"] = invia_notifica(testo.titolo, unite(testo.righe));
    record["notifica"] = std::move(avviso);
    return record;
}

}  // namespace

void registra_comandi_aggiornamento(CLI::App& app, Contesto& contesto) {
    const auto notifica = std::make_shared<bool>(false);
    auto* aggiorna = app.add_subcommand(
        "aggiorna",
        "Aggiornamento notturno: scarica l'archivio se è cambiato, importa le nuove estrazioni, "
        "ricalcola la classifica e fa avanzare le giocate del registro");
    aggiorna->add_flag("--notifica", *notifica,
                       "Manda il riepilogo come notifica del desktop (nulla se non c'è)");
    aggiorna->callback([&contesto, notifica] {
        contesto.azione = [&contesto, notifica] {
            return se_database_utilizzabile(contesto, [&contesto, notifica] {
                const auto esito = [&] {
                    const UscitaSuErrori riga_sync_su_stderr;
                    return aggiorna_archivio_e_registro(contesto.db_path,
                                                        ImpostazioniScaricamento::da_ambiente());
                }();
                if (!esito) {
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
