// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/ModelloRegistro.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <array>

#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/testi_registro.h"

using namespace quirenza;

namespace {

// One header per `Colonna`, in enum order, since `headerData` indexes this array by section.
// "Stato\nOperativo" makes that header two lines tall.
constexpr std::array<const char*, ModelloRegistro::NumeroColonne> INTESTAZIONI = {
    "ID",        "Data",    "Ruota", "Metodo",           "Colpo", "Giocato",
    "Impegnato", "Incasso", "Netto", "Stato\nOperativo", "Azioni"};

// What the money columns mean, on their headers.
QVariant spiegazione_colonna(int colonna) {
    // Only Spesa and Impegnato get an explanation; every other column returns an empty QVariant,
    // so it shows no tooltip.
    switch (colonna) {
        case ModelloRegistro::Spesa:
            return QStringLiteral(
                "Quanto è già stato giocato: i colpi con l'estrazione passata e il primo colpo "
                "dalla registrazione");
        case ModelloRegistro::Impegnato:
            return QStringLiteral(
                "Il massimo che il resto della progressione può ancora costare fino allo "
                "stop-loss, il colpo da comprare ora compreso");
        default:
            return {};
    }
}

using colori::AMBRA;
using colori::AZZURRO;
using colori::GRIGIO;
using colori::ROSSO;
using colori::VERDE;
using elementi::testo_qt;

// The amount as `format_eur` writes it, followed by " €".
QString euro(double valore) {
    return testo_qt(format_eur(valore)) + QStringLiteral(" €");
}

// What was played: the shot still to buy is not spent yet.
double spesa(const GiocataCrm& giocata) {
    // Delegates wholly to `giocato`, so the Spesa column, its sort key and the net all use that
    // one figure.
    return giocato(giocata);
}

double incasso(const GiocataCrm& giocata) {
    // A bet with no takings yet counts as 0, so its net is simply minus what was spent.
    return giocata.incasso.value_or(0.0);
}

// Only the sign of the net decides the colour: above zero green, below zero red, exactly zero
// grey.
QColor colore_utile(double utile) {
    if (utile > 0) return VERDE;
    if (utile < 0) return ROSSO;
    return GRIGIO;
}

// Money of an annulled bet is never shown: it was never played.
QString euro_della_giocata(const GiocataCrm& giocata, double valore) {
    // Used for every money cell, so an annulled row shows a dash in all four money columns instead
    // of zeros.
    return giocata_annullata(giocata) ? QStringLiteral("—") : euro(valore);
}

QColor colore_stato(const GiocataCrm& giocata) {
    // The status text is classified, and a missing status becomes an empty string. For a win,
    // takings of 8 against a spend of 10 give −2, so the cell turns amber rather than green.
    switch (classifica_stato(giocata.stato.value_or(""))) {
        case StatoGiocata::Vinta:
            // A win that did not pay back what the bet cost is no gain.
            return incasso(giocata) - spesa(giocata) < 0 ? AMBRA : VERDE;
        case StatoGiocata::Persa:
            return ROSSO;
        default:
            // Any status that is neither won nor lost, such as an open bet, is shown in azure.
            return AZZURRO;
    }
}

}  // namespace

// The reset around the swap makes views and the proxy drop every index before the vector is
// replaced, so none of them can point into the old rows.
void ModelloRegistro::imposta(std::vector<GiocataCrm> giocate) {
    beginResetModel();
    giocate_ = std::move(giocate);
    endResetModel();
}

int ModelloRegistro::rowCount(const QModelIndex& genitore) const {
    // A flat table: only the invisible root has rows, and any valid parent has none.
    return genitore.isValid() ? 0 : static_cast<int>(giocate_.size());
}

int ModelloRegistro::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : NumeroColonne;
}

QVariant ModelloRegistro::data(const QModelIndex& indice, int ruolo) const {
    // Rejects rows past the end before `giocata()`, whose `at()` would throw on them.
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const GiocataCrm& riga = giocata(indice.row());
    const int colonna = indice.column();
    switch (ruolo) {
        case Qt::DisplayRole:
            return testo(riga, colonna);
        case RuoloOrdinamento:
            return chiave(riga, colonna);
        case Qt::ForegroundRole:
            return colore(riga, colonna);
        case Qt::BackgroundRole:
            // Open bets and closed bets get different backgrounds, whatever the column.
            return QBrush(tema::colore_sfondo(giocata_aperta(riga) ? tema::Sfondo::Riquadro
                                                                   : tema::Sfondo::RigaChiusa));
        case Qt::TextAlignmentRole:
            return colonna == Metodo ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignCenter);
        case Qt::ToolTipRole:
            // A narrow window elides the method's name; the whole name is a hover away.
            return colonna == Metodo ? testo(riga, colonna) : QVariant();
        case Qt::FontRole:
            // Ruota and Stato are drawn bold at size 12; every other column keeps the view's font.
            if (colonna == Ruota || colonna == Stato) return tema::carattere(12, true);
            return {};
        default:
            return {};
    }
}

// The text shown in each cell. Azioni falls to the default branch, so the model gives that column
// no text.
QVariant ModelloRegistro::testo(const GiocataCrm& riga, int colonna) const {
    switch (colonna) {
        case Id:
            return QString::number(riga.id);
        case Data:
            // Shown in readable form, while `chiave` sorts by the stored form.
            return testo_qt(data_leggibile(riga.data_inizio.value_or("")));
        case Ruota:
            return testo_qt(riga.ruota.value_or("")).toUpper();
        case Metodo:
            return testo_qt(riga.profilo.value_or(""));
        case Progressione:
            return testo_qt(progressione_giocata(riga));
        case Spesa:
            return euro_della_giocata(riga, spesa(riga));
        case Impegnato:
            return euro_della_giocata(riga, impegnato(riga));
        case Incasso:
            return euro_della_giocata(riga, incasso(riga));
        case Netto:
            return euro_della_giocata(riga, incasso(riga) - spesa(riga));
        case Stato:
            return testo_qt(riga.stato.value_or(""));
        default:
            return {};
    }
}

// The sort key of a cell. Numbers are returned as numbers, so an ID of 10 sorts after 9, not after
// 1. Money of an annulled bet sorts as 0, matching its dash. Ruota, Metodo, Stato and Azioni fall
// back to their display text.
QVariant ModelloRegistro::chiave(const GiocataCrm& riga, int colonna) const {
    const bool senza_importi = giocata_annullata(riga);
    switch (colonna) {
        case Id:
            return QVariant::fromValue<qlonglong>(riga.id);
        case Data:
            return testo_qt(riga.data_inizio.value_or(""));
        case Progressione:
            // Progressione sorts by the current shot, and a missing one sorts as 0.
            return QVariant::fromValue<qlonglong>(riga.colpo_attuale.value_or(0));
        case Spesa:
            return senza_importi ? 0.0 : spesa(riga);
        case Impegnato:
            return senza_importi ? 0.0 : impegnato(riga);
        case Incasso:
            return senza_importi ? 0.0 : incasso(riga);
        case Netto:
            return senza_importi ? 0.0 : incasso(riga) - spesa(riga);
        default:
            return testo(riga, colonna);
    }
}

QVariant ModelloRegistro::colore(const GiocataCrm& riga, int colonna) const {
    // An annulled row is grey in every column; this is checked before any per-column colour.
    if (giocata_annullata(riga)) return QBrush(GRIGIO);
    switch (colonna) {
        case Incasso:
        case Netto:
            // Incasso and Netto share one colour, taken from the net rather than from the takings
            // alone.
            return QBrush(colore_utile(incasso(riga) - spesa(riga)));
        case Stato:
            return QBrush(colore_stato(riga));
        default:
            return {};
    }
}

QVariant ModelloRegistro::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    // Only horizontal headers within the column range get text; vertical headers and out-of-range
    // sections get nothing.
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= NumeroColonne) return {};
    if (ruolo == Qt::DisplayRole) return QString::fromLatin1(INTESTAZIONI[sezione]);
    if (ruolo == Qt::ToolTipRole) return spiegazione_colonna(sezione);
    return {};
}

// Sorting uses `RuoloOrdinamento` instead of the display text, so the money and date columns sort
// by value.
FiltroRegistro::FiltroRegistro(ModelloRegistro* modello, QObject* genitore)
    : QSortFilterProxyModel(genitore), modello_(modello) {
    setSourceModel(modello);
    setSortRole(ModelloRegistro::RuoloOrdinamento);
}

void FiltroRegistro::imposta_filtro(FiltroGiocate filtro) {
    filtro_ = filtro;
    // Runs `filterAcceptsRow` again on every source row with the new filter.
    invalidateFilter();
}

bool FiltroRegistro::filterAcceptsRow(int riga, const QModelIndex&) const {
    // `riga` is a source row; the parent is ignored because the model is flat.
    return giocata_nel_filtro(modello_->giocata(riga), filtro_);
}

const GiocataCrm& FiltroRegistro::giocata(int riga_mostrata) const {
    // Maps a row as shown, after filtering and sorting, back to the source row that holds its bet.
    return modello_->giocata(mapToSource(index(riga_mostrata, 0)).row());
}

// Collects the bets in the proxy's order, so only the rows that pass the filter are included, in
// their sorted order.
std::vector<GiocataCrm> FiltroRegistro::mostrate() const {
    std::vector<GiocataCrm> giocate;
    giocate.reserve(static_cast<std::size_t>(rowCount()));
    for (int riga = 0; riga < rowCount(); ++riga)
        giocate.push_back(giocata(riga));
    return giocate;
}
