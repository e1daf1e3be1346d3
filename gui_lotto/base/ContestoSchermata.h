// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen needs from the window around it: the database it works on, notices to the
// user, questions, the status line, the file choosers, the browser, the way to another screen and
// the long jobs that outlive any screen, and what the screens remember between visits. Screens
// know the window only through this, so a test can build a screen on a stand-in.

#include <QString>

#include <string>

class AvanzamentoRegistro;
class QUrl;
class RicalcoloStatistiche;
class SincronizzazioneArchivio;
struct StatoSchermate;

class ContestoSchermata {
public:
    enum class TipoAvviso { Informazione, Avvertimento, Errore };
    enum class Schermo {
        Wizard,
        Basket,
        Registro,
        Leaderboard,
        StatisticheArchivio,
        Schedina,
        Audit,
        TargetProfit,
        AggiornamentoWeb,
        Inserimento,
        Info,
    };

    virtual ~ContestoSchermata() = default;

    virtual const std::string& db_path() const = 0;
    virtual void avvisa(TipoAvviso tipo, const QString& titolo, const QString& testo) = 0;
    // False when no browser could be started for it.
    virtual bool apri_indirizzo(const QUrl& indirizzo) = 0;
    // The path of the file the user picked, empty when the choice was cancelled.
    virtual QString scegli_file(const QString& titolo, const QString& filtro) = 0;
    // Where to write a new file (`proposto` is the suggested name), empty when cancelled.
    virtual QString scegli_file_da_salvare(const QString& titolo, const QString& proposto,
                                           const QString& filtro) = 0;
    // A yes/no question; true for yes.
    virtual bool conferma(const QString& titolo, const QString& testo) = 0;
    // A confirmation on the status line at the foot of the window; it clears itself.
    virtual void notifica(const QString& testo) = 0;
    // Replaces the screen shown with a new one of the given kind.
    virtual void mostra(Schermo schermo) = 0;
    virtual SincronizzazioneArchivio& sincronizzazione_archivio() = 0;
    virtual RicalcoloStatistiche& ricalcolo_statistiche() = 0;
    virtual AvanzamentoRegistro& avanzamento_registro() = 0;
    // The choices and last results the screens keep while the program runs.
    virtual StatoSchermate& stato_schermate() = 0;
};
