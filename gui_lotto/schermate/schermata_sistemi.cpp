// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/schermata_sistemi.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <string>

#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/salva_file.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/numeri_lotto.h"

using namespace quirenza;
using namespace quirenza::sistemi;
using elementi::con_nome;
using elementi::testo_qt;

namespace {

constexpr int COLONNE_GRIGLIA = 10;
constexpr int PASSI_BARRA = 1000;
constexpr int SECONDI_PREDEFINITI = 3;
constexpr std::size_t RUOTE_REGIONALI = 10;

// What the worker hands back: the system, and its line of chances and money, which can take
// a while to count for thirty numbers.
struct Risultato {
    Esito<Sistema> sistema;
    std::string riepilogo;
};

QString testo_dei_numeri(const std::vector<int>& numeri) {
    QStringList parti;
    for (const int n : numeri)
        parti << QString::number(n);
    return parti.join(u' ');
}

}  // namespace

SchermataSistemi::SchermataSistemi(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = elementi::colonna_senza_margini(this);
    auto* titolo = elementi::etichetta_colorata(
        QStringLiteral("🧮 SISTEMI: INTEGRALI E RIDOTTI CON GARANZIA VERIFICATA"), 18, true,
        colori::VIOLA);
    titolo->setWordWrap(true);
    tema::aggiungi(layout, titolo, {20, 12, 20, 8});
    auto* colonne = new QHBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* sinistra = new QVBoxLayout;
    costruisci_numeri(sinistra);
    costruisci_scelte(sinistra);
    sinistra->addStretch(1);
    auto* destra = new QVBoxLayout;
    costruisci_poste_e_ruote(destra);
    costruisci_azioni(destra);
    lbl_errore_ = elementi::avviso_importo("lbl_errore_sistema");
    tema::aggiungi(destra, lbl_errore_, {10, 0, 20, 4});
    lbl_riepilogo_ = con_nome(tema::etichetta(QString(), 12, false), "lbl_riepilogo_sistema");
    lbl_riepilogo_->setWordWrap(true);
    lbl_riepilogo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tema::aggiungi(destra, lbl_riepilogo_, {10, 0, 20, 4});
    txt_biglietti_ = con_nome(tema::casella_testo_monospazio(13), "txt_biglietti_sistema");
    txt_biglietti_->setReadOnly(true);
    txt_biglietti_->setMinimumHeight(90);
    tema::aggiungi(destra, txt_biglietti_, {10, 0, 20, 4}, 1);
    costruisci_esportazione(destra);
    colonne->addLayout(sinistra);
    colonne->addLayout(destra, 1);
    layout->addLayout(colonne, 1);
    tipo_cambiato();
}

SchermataSistemi::~SchermataSistemi() {
    // A search still running ends at once; its result goes nowhere.
    ferma_->store(true);
}

void SchermataSistemi::costruisci_numeri(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* colonna = new QVBoxLayout(sezione);
    colonna->setContentsMargins(12, 8, 12, 8);
    colonna->setSpacing(4);
    colonna->addWidget(
        tema::etichetta(QStringLiteral("I tuoi numeri (scritti o dalla griglia):"), 13, true));
    entry_numeri_ = con_nome(new QLineEdit, "entry_numeri_sistema");
    entry_numeri_->setPlaceholderText(QStringLiteral("es. 5 17 23 42 61 90"));
    connect(entry_numeri_, &QLineEdit::textChanged, this, &SchermataSistemi::numeri_scritti);
    colonna->addWidget(entry_numeri_);
    auto* griglia = new QGridLayout;
    griglia->setSpacing(2);
    for (int n = NUMERO_MINIMO; n <= NUMERO_MASSIMO; ++n) {
        auto* pulsante = con_nome(new QPushButton(QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'))),
                                  QStringLiteral("btn_numero_%1").arg(n));
        pulsante->setCheckable(true);
        pulsante->setFixedSize(32, 21);
        pulsante->setFont(tema::carattere(11));
        pulsante->setStyleSheet(QStringLiteral(
            "QPushButton{padding:0;background:#334155;color:#e2e8f0;border-radius:3px;}"
            "QPushButton:checked{background:#7c3aed;color:white;font-weight:bold;}"));
        connect(pulsante, &QPushButton::toggled, this, &SchermataSistemi::numero_cliccato);
        griglia->addWidget(pulsante, (n - 1) / COLONNE_GRIGLIA, (n - 1) % COLONNE_GRIGLIA);
        griglia_[static_cast<std::size_t>(n - 1)] = pulsante;
    }
    colonna->addLayout(griglia);
    lbl_conteggio_ = con_nome(tema::etichetta(QString(), 12, false), "lbl_conteggio_sistema");
    colonna->addWidget(lbl_conteggio_);
    aggiorna_conteggio();
    tema::aggiungi(layout, sezione, {20, 0, 10, 6});
}

void SchermataSistemi::costruisci_scelte(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* griglia = new QGridLayout(sezione);
    griglia->setContentsMargins(12, 8, 12, 8);
    griglia->setHorizontalSpacing(6);
    griglia->setVerticalSpacing(6);
    combo_tipo_ = con_nome(new QComboBox, "combo_tipo_sistema");
    combo_tipo_->addItems({QStringLiteral("Ridotto con garanzia"), QStringLiteral("Integrale")});
    connect(combo_tipo_, &QComboBox::currentIndexChanged, this, &SchermataSistemi::tipo_cambiato);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Sistema:")), 0, 0);
    griglia->addWidget(combo_tipo_, 0, 1, 1, 3);
    combo_sorte_ = con_nome(new QComboBox, "combo_sorte_garanzia");
    for (const Sorte sorte : {Sorte::ambo, Sorte::terno, Sorte::quaterna})
        combo_sorte_->addItem(testo_qt(nome_sorte(sorte)), numeri_della_sorte(sorte));
    combo_se_escono_ = con_nome(new QComboBox, "combo_se_escono");
    for (int m = 2; m <= ESTRATTI_PER_RUOTA; ++m)
        combo_se_escono_->addItem(QString::number(m), m);
    combo_se_escono_->setCurrentIndex(1);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Garanzia:")), 1, 0);
    griglia->addWidget(combo_sorte_, 1, 1);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("se escono:")), 1, 2);
    griglia->addWidget(combo_se_escono_, 1, 3);
    combo_classe_ = con_nome(new QComboBox, "combo_classe_sistema");
    for (int k = CLASSE_MINIMA; k <= CLASSE_MASSIMA; ++k)
        combo_classe_->addItem(QString::number(k), k);
    combo_classe_->setCurrentIndex(1);
    spin_secondi_ = con_nome(new QSpinBox, "spin_secondi_sistema");
    spin_secondi_->setRange(1, 120);
    spin_secondi_->setValue(SECONDI_PREDEFINITI);
    spin_secondi_->setSuffix(QStringLiteral(" s"));
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Numeri a biglietto:")), 2, 0);
    griglia->addWidget(combo_classe_, 2, 1);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Ricerca:")), 2, 2);
    griglia->addWidget(spin_secondi_, 2, 3);
    tema::aggiungi(layout, sezione, {20, 0, 10, 6});
}

void SchermataSistemi::costruisci_poste_e_ruote(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* griglia = new QGridLayout(sezione);
    griglia->setContentsMargins(12, 8, 12, 8);
    griglia->setHorizontalSpacing(6);
    griglia->setVerticalSpacing(4);
    griglia->addWidget(tema::etichetta(QStringLiteral("Poste di ogni biglietto (€):"), 13, true), 0,
                       0, 1, 6);
    for (const Sorte sorte : SORTI) {
        const auto i = static_cast<int>(indice_sorte(sorte));
        const QString nome = testo_qt(nome_sorte(sorte));
        griglia->addWidget(tema::etichetta(nome, 12, false), 1, i);
        auto* campo =
            con_nome(new QLineEdit(sorte == Sorte::ambo ? QStringLiteral("1,00") : QString()),
                     QStringLiteral("entry_posta_") + nome);
        campo->setPlaceholderText(QStringLiteral("0"));
        campo->setMaximumWidth(72);
        griglia->addWidget(campo, 2, i);
        poste_[indice_sorte(sorte)] = campo;
    }
    griglia->addWidget(tema::etichetta(QStringLiteral("Ruote:"), 13, true), 3, 0, 1, 6);
    casella_tutte_ = con_nome(new QCheckBox(QStringLiteral("Tutte")), "check_ruote_tutte");
    griglia->addWidget(casella_tutte_, 4, 0);
    constexpr int RUOTE_PER_RIGA = 6;
    int posto = 1;
    for (const Ruota ruota : Ruota::tutte()) {
        auto* casella = con_nome(new QCheckBox(testo_qt(ruota.nome())),
                                 QStringLiteral("check_ruota_") + testo_qt(ruota.nome()));
        casella->setChecked(ruota == Ruota::di("Bari"));
        griglia->addWidget(casella, 4 + posto / RUOTE_PER_RIGA, posto % RUOTE_PER_RIGA);
        caselle_ruote_.push_back(casella);
        ++posto;
    }
    connect(casella_tutte_, &QCheckBox::toggled, this, [this](bool tutte) {
        for (std::size_t i = 0; i < RUOTE_REGIONALI; ++i)
            caselle_ruote_[i]->setChecked(tutte);
    });
    griglia->setColumnStretch(RUOTE_PER_RIGA, 1);
    tema::aggiungi(layout, sezione, {10, 0, 20, 6});
}

void SchermataSistemi::costruisci_azioni(QVBoxLayout* layout) {
    btn_calcola_ = con_nome(tema::pulsante(QStringLiteral("⚡ Calcola Sistema"), tema::Tinta::Viola),
                            "btn_calcola_sistema");
    btn_calcola_->setFont(tema::carattere(13, true));
    connect(btn_calcola_, &QPushButton::clicked, this, &SchermataSistemi::calcola);
    btn_ferma_ = con_nome(tema::pulsante(QStringLiteral("⏹ Ferma"), tema::Tinta::Rosso),
                          "btn_ferma_sistema");
    connect(btn_ferma_, &QPushButton::clicked, this, &SchermataSistemi::ferma);
    barra_ = con_nome(new QProgressBar, "barra_sistema");
    barra_->setRange(0, PASSI_BARRA);
    // The buttons keep their width whether the bar shows or not.
    QSizePolicy politica = barra_->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    barra_->setSizePolicy(politica);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(10, 0, 20, 6);
    riga->addWidget(btn_calcola_);
    riga->addWidget(btn_ferma_);
    riga->addWidget(barra_, 1);
    layout->addLayout(riga);
    in_corso(false);
}

void SchermataSistemi::costruisci_esportazione(QVBoxLayout* layout) {
    btn_copia_ =
        con_nome(tema::pulsante(QStringLiteral("📋 Copia per la ricevitoria"), tema::Tinta::Blu),
                 "btn_copia_sistema");
    connect(btn_copia_, &QPushButton::clicked, this, &SchermataSistemi::copia_per_ricevitoria);
    btn_esporta_ = con_nome(tema::pulsante(QStringLiteral("📤 Esporta CSV"), tema::Tinta::Verde),
                            "btn_esporta_sistema");
    connect(btn_esporta_, &QPushButton::clicked, this, &SchermataSistemi::esporta_csv);
    btn_copia_->setEnabled(false);
    btn_esporta_->setEnabled(false);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(10, 0, 20, 10);
    riga->addWidget(btn_copia_);
    riga->addWidget(btn_esporta_);
    riga->addStretch(1);
    layout->addLayout(riga);
}

void SchermataSistemi::numeri_scritti() {
    const auto numeri = leggi_numeri(entry_numeri_->text().toStdString());
    for (std::size_t i = 0; i < griglia_.size(); ++i) {
        const QSignalBlocker blocco(griglia_[i]);
        griglia_[i]->setChecked(numeri && std::ranges::find(*numeri, static_cast<int>(i) + 1) !=
                                              numeri->end());
    }
    aggiorna_conteggio();
}

void SchermataSistemi::numero_cliccato() {
    std::vector<int> numeri;
    for (std::size_t i = 0; i < griglia_.size(); ++i)
        if (griglia_[i]->isChecked()) numeri.push_back(static_cast<int>(i) + 1);
    entry_numeri_->setText(testo_dei_numeri(numeri));
    aggiorna_conteggio();
}

void SchermataSistemi::aggiorna_conteggio() {
    const auto numeri = leggi_numeri(entry_numeri_->text().toStdString());
    const auto n = numeri ? numeri->size() : 0;
    lbl_conteggio_->setText(n == 1 ? QStringLiteral("1 numero scelto")
                                   : QStringLiteral("%1 numeri scelti").arg(n));
}

void SchermataSistemi::tipo_cambiato() {
    const bool ridotto = combo_tipo_->currentIndex() == 0;
    for (QWidget* campo :
         std::initializer_list<QWidget*>{combo_sorte_, combo_se_escono_, spin_secondi_})
        campo->setEnabled(ridotto);
}

std::optional<RichiestaSistema> SchermataSistemi::richiesta() {
    auto numeri = leggi_numeri(entry_numeri_->text().toStdString());
    if (!numeri) {
        rifiuta(testo_qt(numeri.errore().errore));
        return std::nullopt;
    }
    RichiestaSistema r{std::move(numeri).valore(), combo_classe_->currentData().toInt(),
                       std::nullopt};
    if (combo_tipo_->currentIndex() == 0) {
        r.garanzia =
            Garanzia{combo_sorte_->currentData().toInt(), combo_se_escono_->currentData().toInt()};
    }
    if (const auto controllo = controlla_richiesta(r); !controllo) {
        rifiuta(testo_qt(controllo.errore().errore));
        return std::nullopt;
    }
    return r;
}

std::optional<Poste> SchermataSistemi::poste_lette() {
    Poste poste{};
    for (const Sorte sorte : SORTI) {
        const std::string testo = poste_[indice_sorte(sorte)]->text().trimmed().toStdString();
        if (testo.empty()) continue;
        const auto importo = leggi_importo(testo);
        if (!importo) {
            rifiuta(testo_qt(std::string(nome_sorte(sorte)) + ": " +
                             messaggio_importo_non_valido(testo)));
            return std::nullopt;
        }
        poste[indice_sorte(sorte)] = *importo;
    }
    return poste;
}

std::vector<Ruota> SchermataSistemi::ruote_scelte() const {
    std::vector<Ruota> ruote;
    for (std::size_t i = 0; i < caselle_ruote_.size(); ++i)
        if (caselle_ruote_[i]->isChecked()) ruote.push_back(Ruota::tutte()[i]);
    return ruote;
}

void SchermataSistemi::calcola() {
    lbl_errore_->hide();
    const auto r = richiesta();
    if (!r) return;
    const auto poste = poste_lette();
    if (!poste) return;
    const auto ruote = ruote_scelte();
    if (ruote.empty()) return rifiuta(QStringLiteral("Scegli almeno una ruota."));
    if (const auto problema = problema_puntate(r->classe, *poste, ruote))
        return rifiuta(QStringLiteral("Puntata non valida: ") + testo_qt(*problema));
    poste_sistema_ = *poste;
    ruote_sistema_ = ruote;
    ferma_ = std::make_shared<std::atomic<bool>>(false);
    in_corso(true);
    OpzioniRicerca opzioni;
    opzioni.tempo = std::chrono::seconds(spin_secondi_->value());
    opzioni.ferma = ferma_.get();
    const auto posta = canale_.posta_da_lavoratore();
    opzioni.progresso = [this, posta](const ProgressoRicerca& p) {
        posta([this, p] { mostra_progresso(p); });
    };
    canale_.avvia_ultima(
        [r = *r, opzioni = std::move(opzioni), ferma = ferma_, poste = *poste,
         quante = static_cast<int>(ruote.size())] {
            Risultato risultato{costruisci_sistema(r, opzioni), {}};
            if (risultato.sistema)
                risultato.riepilogo = riepilogo_sistema(*risultato.sistema, poste, quante);
            return risultato;
        },
        [this](const Risultato& risultato) {
            in_corso(false);
            if (!risultato.sistema) return rifiuta(testo_qt(risultato.sistema.errore().errore));
            mostra(risultato.sistema);
            const QString fermata = ferma_->load()
                                        ? QStringLiteral(
                                              "⏹ Ricerca fermata: ecco il sistema più piccolo "
                                              "trovato finora.\n")
                                        : QString();
            lbl_riepilogo_->setText(fermata + lbl_riepilogo_->text() + u'\n' +
                                    testo_qt(risultato.riepilogo));
        });
}

void SchermataSistemi::ferma() {
    ferma_->store(true);
    btn_ferma_->setEnabled(false);
}

void SchermataSistemi::in_corso(bool ricerca) {
    btn_calcola_->setEnabled(!ricerca);
    btn_ferma_->setEnabled(ricerca);
    barra_->setVisible(ricerca);
    barra_->setValue(0);
    barra_->setFormat(QStringLiteral("Ricerca in corso..."));
    if (ricerca) {
        txt_biglietti_->clear();
        lbl_riepilogo_->setText(QStringLiteral("⏳ Ricerca del sistema più piccolo in corso..."));
    }
}

void SchermataSistemi::mostra_progresso(const ProgressoRicerca& progresso) {
    if (barra_->isHidden()) return;
    barra_->setValue(static_cast<int>(progresso.frazione_tempo * PASSI_BARRA));
    barra_->setFormat(QStringLiteral("Migliore finora: %1 biglietti (limite inferiore %2)")
                          .arg(progresso.migliore)
                          .arg(progresso.limite));
}

void SchermataSistemi::mostra(const Esito<Sistema>& esito) {
    sistema_ = *esito;
    const Sistema& s = *sistema_;
    const auto n = s.biglietti.size();
    QString testa = QStringLiteral("✅ %1 biglietti da %2 numeri").arg(n).arg(s.classe);
    if (s.garanzia) {
        testa += QStringLiteral(" · garanzia %1 se escono %2, %3 · limite inferiore %4")
                     .arg(testo_qt(nome_sorte(static_cast<Sorte>(s.garanzia->sorte - 1))))
                     .arg(s.garanzia->se_escono)
                     .arg(testo_qt(testo_verifica(s)))
                     .arg(s.limite_inferiore);
    } else {
        testa += QStringLiteral(" · ") + testo_qt(testo_verifica(s));
    }
    lbl_riepilogo_->setText(testa);
    txt_biglietti_->setPlainText(testo_qt(testo_biglietti(s)));
    btn_copia_->setEnabled(true);
    btn_esporta_->setEnabled(true);
}

void SchermataSistemi::rifiuta(const QString& motivo) {
    lbl_errore_->setText(QStringLiteral("❌ ") + motivo);
    lbl_errore_->show();
}

void SchermataSistemi::copia_per_ricevitoria() {
    if (!sistema_) return;
    QGuiApplication::clipboard()->setText(
        testo_qt(testo_per_ricevitoria(*sistema_, poste_sistema_, ruote_sistema_)));
    app_.notifica(
        QStringLiteral("📋 Sistema copiato: %1 biglietti").arg(sistema_->biglietti.size()));
}

void SchermataSistemi::esporta_csv() {
    if (!sistema_) return;
    const QString percorso = app_.scegli_file_da_salvare(QStringLiteral("Esporta sistema in CSV"),
                                                         QStringLiteral("sistema.csv"),
                                                         QStringLiteral("File CSV (*.csv)"));
    if (percorso.isEmpty()) return;
    if (const auto problema = elementi::scrivi_file(
            percorso, csv_sistema(*sistema_, poste_sistema_, ruote_sistema_))) {
        app_.avvisa(
            TipoAvviso::Errore, QStringLiteral("Esporta CSV"),
            QStringLiteral("❌ Impossibile scrivere il file:\n%1\n%2").arg(percorso, *problema));
        return;
    }
    app_.notifica(QStringLiteral("📤 Sistema esportato: %1").arg(percorso));
}
