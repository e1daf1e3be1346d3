// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an exported file the user chose, all of it or a reason why not.

#include <QFile>
#include <QString>

#include <optional>
#include <string_view>

namespace elementi {

// Nothing when every byte reached the file; otherwise the system's reason.
inline std::optional<QString> scrivi_file(const QString& percorso, std::string_view contenuto) {
    QFile file(percorso);
    const auto dimensione = static_cast<qint64>(contenuto.size());
    const bool scritto = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(contenuto.data(), dimensione) == dimensione && file.flush();
    if (scritto) return std::nullopt;
    return file.errorString();
}

}  // namespace elementi
