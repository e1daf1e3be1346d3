// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Result type of every engine operation that can fail: either the record or an Italian
// message meant for the user (`errore`), plus `interrotto` for a cancelled run.

#include <string>
#include <utility>
#include <variant>

namespace quirenza {

struct Errore {
    std::string errore;
    bool interrotto = false;
};

template <class T>
class Esito {
public:
    Esito(T valore) : dati_(std::move(valore)) {}       // NOLINT: implicit on purpose
    Esito(Errore errore) : dati_(std::move(errore)) {}  // NOLINT: implicit on purpose

    bool ok() const { return std::holds_alternative<T>(dati_); }
    explicit operator bool() const { return ok(); }

    const T& valore() const& { return std::get<T>(dati_); }
    T& valore() & { return std::get<T>(dati_); }
    T&& valore() && { return std::get<T>(std::move(dati_)); }
    const T* operator->() const { return &valore(); }
    const T& operator*() const { return valore(); }

    const Errore& errore() const { return std::get<Errore>(dati_); }

private:
    std::variant<T, Errore> dati_;
};

struct Nulla {};
using EsitoVuoto = Esito<Nulla>;

}  // namespace quirenza
