// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register as a table model: one row per bet with its cells, colours and sort keys, and the
// proxy that sorts and keeps the open, closed or all bets. What the proxy shows, in its order,
// is what the totals add up and the CSV export writes.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <vector>

#include "engine_lotto/registro/giocate.h"
#include "engine_lotto/registro/tabella_giocate.h"

class ModelloRegistro : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonna {
        Id,
        Data,
        Ruota,
        Metodo,
        Progressione,
        Spesa,
        Impegnato,
        Incasso,
        Netto,
        Stato,
        Azioni,
        NumeroColonne,
    };
    // The value a column sorts by: numbers as numbers, the date as stored (YYYY-MM-DD).
    static constexpr int RuoloOrdinamento = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void imposta(std::vector<quirenza::GiocataCrm> giocate);
    const quirenza::GiocataCrm& giocata(int riga) const { return giocate_.at(riga); }

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

private:
    QVariant testo(const quirenza::GiocataCrm& giocata, int colonna) const;
    QVariant chiave(const quirenza::GiocataCrm& giocata, int colonna) const;
    QVariant colore(const quirenza::GiocataCrm& giocata, int colonna) const;

    std::vector<quirenza::GiocataCrm> giocate_;
};

class FiltroRegistro : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroRegistro(ModelloRegistro* modello, QObject* genitore = nullptr);

    void imposta_filtro(quirenza::FiltroGiocate filtro);
    quirenza::FiltroGiocate filtro() const { return filtro_; }
    // The bets of the rows shown, top to bottom.
    std::vector<quirenza::GiocataCrm> mostrate() const;
    const quirenza::GiocataCrm& giocata(int riga_mostrata) const;

protected:
    bool filterAcceptsRow(int riga, const QModelIndex& genitore) const override;

private:
    ModelloRegistro* modello_;
    quirenza::FiltroGiocate filtro_ = quirenza::FiltroGiocate::Tutte;
};
