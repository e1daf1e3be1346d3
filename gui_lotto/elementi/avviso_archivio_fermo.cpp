// SPDX-License-Identifier: GPL-3.0-or-later
#include "elementi/avviso_archivio_fermo.h"

#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/archivio/calendario_estrazioni.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/schema/schema.h"

namespace elementi {

QLabel* avviso_archivio_fermo(ContestoSchermata& app) {
    auto* etichetta = tema::etichetta({}, 13, true);
    etichetta->setObjectName(QStringLiteral("lbl_archivio_fermo"));
    // One line that never widens the screen: a narrow window cuts it, the tooltip keeps it.
    etichetta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tema::colora_testo(etichetta, colori::AMBRA);
    const auto avviso = quirenza::avviso_archivio_fermo(
        quirenza::get_data_ultima_estrazione(app.db_path()), quirenza::ora_locale_minuti());
    if (!avviso) {
        etichetta->hide();
        return etichetta;
    }
    etichetta->setToolTip(testo_qt(*avviso));
    etichetta->setTextFormat(Qt::RichText);
    etichetta->setText(QStringLiteral("⚠️ %1 <a href=\"aggiorna\" style=\"color:#38BDF8\">🌐 "
                                      "Aggiorna ora</a>")
                           .arg(testo_qt(*avviso).toHtmlEscaped()));
    // Its height never changes after the screen laid out its panes.
    etichetta->setFixedHeight(etichetta->sizeHint().height());
    QObject::connect(etichetta, &QLabel::linkActivated, etichetta,
                     [&app] { app.mostra(ContestoSchermata::Schermo::AggiornamentoWeb); });
    return etichetta;
}

}  // namespace elementi
