#include "json_record.h"

namespace quirenza::cli {

Json in_json(const Errore& errore) {
    Json oggetto{{"errore", errore.errore}};
    if (errore.interrotto) oggetto["interrotto"] = true;
    return oggetto;
}

Json in_json(const MassaNumerica& massa) {
    return Json{{"massa", massa.massa},
                {"f1", massa.f1},
                {"f2", massa.f2},
                {"giranti", massa.giranti}};
}

Json in_json(const Pronostico& pronostico) {
    return Json{{"ruota", pronostico.ruota},
                {"massa_numerica", pronostico.massa_numerica},
                {"capigioco_fissi", pronostico.capigioco_fissi},
                {"terzine_ambo", pronostico.terzine_ambo},
                {"terzine_terno", pronostico.terzine_terno}};
}

}  // namespace quirenza::cli
