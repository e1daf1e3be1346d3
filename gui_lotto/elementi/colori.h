// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named colours the screens give their texts and charts, beside the theme's backgrounds.

#include <QColor>

#include "engine_lotto/colori_stato.h"

namespace colori {

inline const QColor VERDE{quirenza::colori_stato::VERDE};  // success, a gain, the best figure
inline const QColor ROSSO{quirenza::colori_stato::ROSSO};  // an error, a loss, the worst figure
inline const QColor AMBRA{quirenza::colori_stato::AMBRA};  // work going on, a warning, the budget
inline const QColor AZZURRO{"#38BDF8"};                    // headings and information
inline const QColor SMERALDO{"#34D399"};                   // the automatic pilot's line
inline const QColor VIOLA{"#A78BFA"};                      // the basket's heading
inline const QColor GRIGIO{"#94A3B8"};                     // neutral cells of the register
inline const QColor ARDESIA{"#64748B"};                    // the leaderboard's arrow
inline const QColor ZINCO{"#A1A1AA"};                      // the traffic light while it is computed
inline const QColor GIALLO{"#FBBF24"};                     // the slip's odds
inline const QColor BIANCO{"#FFFFFF"};

// The audit chart.
inline const QColor LINEA_ASSI{"#475569"};
inline const QColor GRIGLIA_ASSI{"#334155"};
inline const QColor SFONDO_GRAFICO{"#1E293B"};
inline const QColor SFONDO_AREA_GRAFICO{"#0F172A"};

}  // namespace colori
